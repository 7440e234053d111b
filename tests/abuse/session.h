// A short session as a player plays it, for runs where the platform
// misbehaves: start, intro skipped, a game with a shot from every weapon,
// the surfaces lost, the blitter busy and the sound buffers lost under it,
// size changes through Super Size! and back, the about screen and back, the
// help, the focus lost and regained, a second game started and ended, quit.
// Each step repeats its input now and then, as a player would, until its
// goal shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace abuse {

struct SessionStep {
    std::string name;
    std::function<void()> act;  // the player's input; run again while not done
    std::function<bool()> done; // the step's goal, looked at after each frame
};

std::vector<SessionStep> shortSession();

// Clicks the middle of a sheep in sight that is not already tumbling, else
// the middle of the scene.
void shootAtASheep();

class Session {
  public:
    explicit Session(std::vector<SessionStep> steps) : steps_(std::move(steps)) {}

    // For ProgramRun::everyFrame: false once the session is stuck, so the
    // window closes.
    bool onFrame();
    // Every step but the last reached its goal (the last one ends the program).
    bool finished() const { return !gaveUp_ && next_ + 1 >= steps_.size() && acted_; }
    std::string stuckAt() const { return finished() ? "" : steps_[next_].name; }

  private:
    std::vector<SessionStep> steps_;
    size_t next_ = 0;
    bool acted_ = false;
    bool gaveUp_ = false;
    int framesInStep_ = 0;
};

} // namespace abuse
