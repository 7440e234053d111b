// A run of the program as a list of steps: each acts once it is ready (the
// player's input, posted as a real window gets it) and is checked at the
// first frame after, once the input has been handled and a frame has run.
#pragma once

#include "state/globals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace app_test {

struct Step {
    std::string name;
    std::function<void()> act;
    std::function<void()> check;
    std::function<bool()> ready = [] { return true; };
};

inline bool onGameScreen()
{
    return introState == 0 && aboutState == 0 && phaseCounter >= 480;
}

class Script {
  public:
    explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {}

    // For ProgramRun::everyFrame: false once every step has been checked.
    bool onFrame()
    {
        if (acted_) {
            SCOPED_TRACE(steps_[next_].name);
            if (steps_[next_].check)
                steps_[next_].check();
            acted_ = false;
            ++next_;
        }
        if (next_ == steps_.size())
            return false;
        if (steps_[next_].ready()) {
            if (steps_[next_].act)
                steps_[next_].act();
            acted_ = true;
        }
        return true;
    }

    // The last step may end the program before its frame.
    bool finished() const { return next_ == steps_.size() || (acted_ && next_ + 1 == steps_.size()); }
    std::string stuckAt() const { return finished() ? "" : steps_[next_].name; }

  private:
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool acted_ = false;
};

} // namespace app_test
