// The whole program on the headless backend, run from the command line for
// the abuse tests that need a process of its own (a time limit, a folder of
// its own modules) and for the long random session:
//   woolblast_headless session        the short session from the settings of
//                                     startingSettings(); prints how many frames
//                                     ran, "finished" or "stuck at <step>", every
//                                     message box, whether the settings were
//                                     "untouched", "written" or "cut", and every
//                                     file left in TMPDIR
//   woolblast_headless random SEED FRAMES
//                                     random play; prints its figures
// The exit status is the program's own (or 3 for a broken invariant).
#include "../invariants.h"
#include "../random_session.h"
#include "../session.h"
#include "app/program_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

int runSession()
{
    app_test::ProgramRun program;
    const std::vector<uint8_t> settings = abuse::startingSettings();
    abuse::placeStartingSettings(program.folder());
    abuse::Session session(abuse::shortSession());
    program.everyFrame([&](int) { return session.onFrame(); });
    const int exitCode = program.run(900000);
    std::printf("frames %zu\n", program.frameTimes().size());
    if (session.finished())
        std::printf("finished\n");
    else
        std::printf("stuck at %s\n", session.stuckAt().c_str());
    for (const headless::MessageBox& box : headless::messageBoxes())
        std::printf("box %s: %s\n", box.title.c_str(), box.text.c_str());
    const std::vector<uint8_t> saved = app_test::readFile(program.folder().xdgSettings().string());
    std::printf("settings %s\n", saved == settings ? "untouched" : abuse::wholeSettings(saved) ? "written" : "cut");
    const char* temporary = std::getenv("TMPDIR");
    if (temporary && std::filesystem::is_directory(temporary))
        for (const auto& entry : std::filesystem::directory_iterator(temporary))
            std::printf("temporary file left: %s\n", entry.path().filename().c_str());
    for (const std::string& stray : abuse::strayInSettingsFolder(program.folder()))
        std::printf("temporary file left: %s\n", stray.c_str());
    return exitCode;
}

int runRandom(uint32_t seed, int frames)
{
    const size_t heapAtStart = abuse::heapInUse();
    const abuse::RandomSessionReport report = abuse::runRandomSession(seed, frames);
    std::printf("seed %u: %d frames, %d starts, %d actions, %d games started, %d about screens, %d Super Size!\n", seed,
                report.frames, report.starts, report.actions, report.gamesStarted, report.aboutScreens,
                report.superSizes);
    std::printf("heap in use: %zu bytes before the first start, %zu after the first run, %zu at the end\n", heapAtStart,
                report.heapAfterFirstRun, report.heapAtEnd);
    if (!report.broken.empty()) {
        std::printf("broken: %s\n", report.broken.c_str());
        return 3;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "session") == 0)
        return runSession();
    if (argc == 4 && std::strcmp(argv[1], "random") == 0)
        return runRandom(static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)), std::atoi(argv[3]));
    std::fprintf(stderr, "usage: woolblast_headless session | random SEED FRAMES\n");
    return 2;
}
