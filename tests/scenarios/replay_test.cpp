// A recorded game replayed on the headless backend with a fixed calendar
// seed: input at fixed frames, and a compact log of the state every fifth
// frame and at every input, compared with the one stored beside this file.
// WOOLBLAST_WRITE_REPLAY=1 stores a new log after a deliberate change.
#include "app/program_run.h"
#include "game/actor.h"
#include "recorded_game.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path storedLog = std::filesystem::path(WB_TEST_DATA_DIR) / "replay.log";

// The line is compared with the stored log character for character, so a change to the order, the
// letters or the separators here needs a new log even when the game plays the same.
std::string stateLine(int frame)
{
    std::ostringstream line;
    line << frame << " i" << introState << " a" << aboutState << " p" << phaseCounter << " g" << gamePhase << " r"
         << gameRunning << gameEnding << " c" << shotCooldown << " w" << weapon << " t" << targetSheep << "/"
         << targetingCountdown << " m" << musicState;
    for (const Actor& s : sheep)
        line << " | " << s.state << " " << s.x << "," << s.y << " " << s.row << " " << s.vx << "," << s.vy;
    // Debris goes in as a count of pieces whose state is not zero, so a piece that only moves
    // differently does not show in the log.
    int debrisFlying = 0;
    for (const Actor& d : debris)
        debrisFlying += d.state != 0;
    line << " | d" << debrisFlying << " b" << beam.state << " e" << explosion.state;
    return line.str();
}

// A file that cannot be opened gives an empty list, which the test reports as a missing log.
std::vector<std::string> readLines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ReplayTest, ARecordedGamePlaysTheSame)
{
    app_test::ProgramRun program;
    std::vector<std::string> log;
    program.everyFrame([&](int frame) {
        const auto& input = scenarios::recordedInput();
        auto action = input.find(frame);
        // The state is logged before the frame's action runs, so the effect of an input shows in
        // later lines. A frame that meets both conditions, such as 280, still gives one line;
        // frames 1 and 2 are the only inputs off the multiples of five.
        if (frame % 5 == 0 || action != input.end())
            log.push_back(stateLine(frame));
        if (action != input.end())
            action->second();
        return frame < scenarios::recordedFrames;
    });
    EXPECT_EQ(program.run(), 0);

    // Only the presence of the variable counts, so a value of 0 also overwrites the log.
    if (std::getenv("WOOLBLAST_WRITE_REPLAY")) {
        std::ofstream out(storedLog);
        for (const std::string& line : log)
            out << line << "\n";
        GTEST_SKIP() << "stored a new log in " << storedLog;
    }
    const std::vector<std::string> stored = readLines(storedLog);
    ASSERT_FALSE(stored.empty()) << "no stored log at " << storedLog;
    // Stops at the first difference, since later lines would mostly repeat it. Only the common
    // length is compared here; the size check below catches a log that merely ends early or runs
    // on.
    for (size_t i = 0; i < std::min(stored.size(), log.size()); ++i)
        ASSERT_EQ(log[i], stored[i]) << "first difference at line " << i + 1
                                     << "; after a deliberate change of behaviour, WOOLBLAST_WRITE_REPLAY=1 "
                                        "test_scenarios stores the new log";
    EXPECT_EQ(log.size(), stored.size());
}

} // namespace
