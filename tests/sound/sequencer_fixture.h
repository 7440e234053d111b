// The sequencer tests' folder of tunes (one with spaces in its name, an
// empty one and one of text) and the commands they send.
#pragma once

#include "sound/midi_image.h"
#include "sound/sound_fixture.h"

#include <filesystem>
#include <random>
#include <string>

namespace soundtest {

// Sets up the tunes on disk before a test and removes them afterwards. Derived tests start a tune
// with openTune, send further commands with send, and read what came of them with outcomes.
class SequencerTest : public SoundTest {
  protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        // The random number keeps runs that overlap out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("woolblast sound " + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);
        tune = (folder / "a tune with spaces.mid").string();
        writeFile(tune, smallTune());
        writeFile((folder / "empty.mid").string(), {});
        writeFile((folder / "text.mid").string(), {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!'});
    }

    void TearDown() override
    {
        // Devices are closed first, while the window given as their callback still exists and
        // before the tunes they may hold open are deleted.
        send("close all");
        SoundTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    MCIERROR send(const std::string& command) { return mciSendStringA(command.c_str(), nullptr, 0, window); }
    // The quotes are needed because the path has spaces, which would otherwise end the file name
    // early.
    MCIERROR openTune() { return send("open \"" + tune + "\" type sequencer alias bground"); }

    std::vector<WPARAM> outcomes()
    {
        // Notices wait in the message queue until pumped. Clearing the list afterwards makes each
        // call return just what came since the last one.
        pump();
        std::vector<WPARAM> seen;
        for (const auto& notice : notices())
            seen.push_back(notice.outcome);
        notices().clear();
        return seen;
    }

    std::filesystem::path folder;
    std::string tune;
};

} // namespace soundtest
