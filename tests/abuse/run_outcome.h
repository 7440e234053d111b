// One whole-program run of the short session on the headless backend, with
// what a careful tester looks at afterwards.
#pragma once

#include "headless.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace abuse {

struct RunOutcome {
    int exitCode = 0;
    std::vector<headless::MessageBox> boxes;
    bool windowGone = false; // when the run ended
    bool finished = false;   // every step of the session reached its goal
    std::string stuckAt;     // the step that did not
    bool framesRan = false;
    std::vector<std::string> tempFilesLeft;
    std::vector<std::string> strayInSettingsFolder;
    std::vector<uint8_t> settingsBefore;
    std::vector<uint8_t> settingsAfter;
    std::map<std::string, int> faultChecks; // how often each fault point asked
};

// Runs the session in a fresh folder with its own temporary folder. `arm`
// runs just before WinMain (to inject a fault).
RunOutcome runShortSession(const std::function<void()>& arm);

// What WinMain returns after a fatal message.
constexpr int fatalExitCode = 1;

// Checks that hold for every run, whatever failed: a fatal end shows one
// known message after the window has gone, with the settings untouched when
// no frame ran; otherwise the whole session played (up to `stuckAt`, when
// given). No temporary file is left, and the settings are either untouched
// or written whole. Returns the message shown, or "" when the session played.
std::string checkOutcome(const RunOutcome& run, const char* stuckAt = nullptr);

} // namespace abuse
