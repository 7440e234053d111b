#include "screen_run.h"

#include "screens/about.h"

#include <sstream>
#include <unistd.h>

namespace screens_test {
namespace {

FrameRecord currentState()
{
    return {introState, aboutState, phaseCounter, creditsPage};
}

} // namespace

ScreenRun::ScreenRun()
{
    headless::install();
    headless::setCalendarSeconds(1700000000);
}

// Frames come every 50 ms from the intro's set-up on, and take no time on the
// headless clock. An action at a frame's time runs just before it (input
// handled in between included); one a millisecond later runs just after it.
void ScreenRun::frameAt(uint32_t at)
{
    headless::schedule(at, [this, at] {
        const FrameRecord start = currentState();
        headless::schedule(at + 1, [this, at, start] {
            frames_.push_back(start);
            if (check_ && !check_(static_cast<int>(frames_.size())))
                headless::closeWindow();
            else
                frameAt(at + 50);
        });
    });
}

int ScreenRun::run(uint32_t limitMs)
{
    frameAt(headless::now() + 50);
    headless::setTimeLimit(headless::now() + limitMs);
    return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOW);
}

std::map<int, int> ScreenRun::introPhaseLengths() const
{
    std::map<int, int> lengths;
    for (const FrameRecord& frame : frames_)
        if (frame.introState != 0 && frame.aboutState == 0)
            ++lengths[frame.introState];
    return lengths;
}

int ScreenRun::playsOfVoiceCreated(int nthCreate) const
{
    std::string voice;
    int creates = 0;
    int plays = 0;
    for (const std::string& line : headless::soundLog()) {
        std::istringstream words(line);
        std::string verb;
        std::string number;
        words >> verb >> number;
        if (verb == "create" && creates++ == nthCreate)
            voice = number;
        else if (verb == "play" && !voice.empty() && number == voice)
            ++plays;
    }
    return plays;
}

} // namespace screens_test
