// Runs the whole program on the headless backend in a fresh current
// directory, calling the test back after every frame.
#pragma once

#include "headless.h"
#include "state/globals.h"
#include "temp_folder.h"

#include "faults.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace app_test {

class ProgramRun {
  public:
    ProgramRun()
    {
        headless::install();
        headless::setCalendarSeconds(1700000000);
    }
    ~ProgramRun() { wb::clearFaults(); }

    // Called once a frame has been presented, with its number (1 for the
    // first) and the clock; returning false closes the window.
    void everyFrame(std::function<bool(int frame)> check) { check_ = std::move(check); }

    // WinMain's exit code; the program gets at most `limitMs` of clock time.
    int run(uint32_t limitMs = 600000, const char* commandLine = "")
    {
        // A frame has just run when the schedule points 50 ms ahead; other
        // pictures (a window shown, a display rebuilt) are no frames.
        headless::onPresent([this](int) {
            const uint32_t now = headless::now();
            if (nextFrameTime != now + 50 || (!frameTimes_.empty() && frameTimes_.back() == now))
                return;
            frameTimes_.push_back(now);
            if (check_ && !check_(static_cast<int>(frameTimes_.size())))
                headless::closeWindow();
        });
        headless::setTimeLimit(headless::now() + limitMs);
        return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(commandLine), SW_SHOW);
    }

    const std::vector<uint32_t>& frameTimes() const { return frameTimes_; }
    const TempFolder& folder() const { return folder_; }

  private:
    TempFolder folder_;
    std::function<bool(int)> check_;
    std::vector<uint32_t> frameTimes_;
};

inline bool menuChecked(UINT id)
{
    return (GetMenuState(GetMenu(mainWindow), id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

inline bool menuGrayed(UINT id)
{
    return (GetMenuState(GetMenu(mainWindow), id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

} // namespace app_test
