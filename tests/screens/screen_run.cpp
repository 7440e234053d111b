#include "screen_run.h"

#include <sstream>
#include <unistd.h>

namespace screens_test {

ScreenRun::ScreenRun()
{
    previous_ = std::filesystem::current_path();
    char pattern[] = "/tmp/woolblast-screens-XXXXXX";
    folder_ = mkdtemp(pattern);
    std::filesystem::current_path(folder_);
    headless::install();
    headless::setCalendarSeconds(1700000000);
}

ScreenRun::~ScreenRun()
{
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

int ScreenRun::run(uint32_t limitMs)
{
    // Several pictures may be presented in one frame's millisecond; a frame
    // is one tick of the clock.
    uint32_t lastFrameTime = 0;
    bool first = true;
    headless::onPresent([this, &lastFrameTime, &first](int) {
        const uint32_t now = headless::now();
        if (!first && now == lastFrameTime)
            return;
        first = false;
        lastFrameTime = now;
        frames_.push_back({introState, aboutState, phaseCounter});
        if (check_ && !check_(static_cast<int>(frames_.size())))
            headless::closeWindow();
    });
    headless::setTimeLimit(headless::now() + limitMs);
    return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOW);
}

std::map<int, int> ScreenRun::introPhaseLengths() const
{
    std::map<int, int> lengths;
    uint16_t state = 1;
    for (const FrameRecord& frame : frames_) {
        if (state != 0)
            ++lengths[state];
        state = frame.introState;
    }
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
