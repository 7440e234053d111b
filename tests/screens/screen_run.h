// Runs the whole program on the headless backend and keeps a record of every
// presented frame, for the intro and about screen scenarios.
#pragma once

#include "app/temp_folder.h"
#include "headless.h"
#include "headless_audio.h"
#include "state/globals.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace screens_test {

// The state of the screens as one frame began.
struct FrameRecord {
    uint16_t introState;
    uint16_t aboutState;
    int32_t phaseCounter;
    uint16_t creditsPage;
};

class ScreenRun {
  public:
    // Starts each run in a fresh folder, so no settings file carries over.
    ScreenRun();

    // Called after every presented frame with its number (1 for the first);
    // returning false closes the window.
    void everyFrame(std::function<bool(int frame)> check) { check_ = std::move(check); }
    // Runs WinMain until the program ends (at most `limitMs` of clock time).
    int run(uint32_t limitMs = 600000);

    // The state at the start of every frame, in order.
    const std::vector<FrameRecord>& frames() const { return frames_; }
    // How many frames started in each intro phase.
    std::map<int, int> introPhaseLengths() const;
    // How many times the voice of the n-th sound buffer made (0 first) was
    // started.
    int playsOfVoiceCreated(int nthCreate) const;

  private:
    // The settings of a run without a file of its own stay in the folder.
    app_test::TempFolder folder_;
    std::function<bool(int)> check_;
    std::vector<FrameRecord> frames_;

    void frameAt(uint32_t at);
};

} // namespace screens_test
