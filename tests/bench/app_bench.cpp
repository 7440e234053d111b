// The shell's figures: presenting a frame in each size, the time from start
// to the first presented frame, and the processor use of a running game
// (the loop sleeps between frames).
#include "app/display.h"
#include "app/page_in.h"
#include "app/present.h"
#include "app/shutdown.h"
#include "headless.h"
#include "media/primitives.h"
#include "screens/screen_state.h"
#include "state/globals.h"
#include "state/reset_globals.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdlib.h>
#include <vector>

namespace {

double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Each run in a fresh folder, so no settings carry over.
class Folder {
  public:
    Folder() : previous_(std::filesystem::current_path())
    {
        char pattern[] = "/tmp/woolblast-bench-XXXXXX";
        path_ = mkdtemp(pattern);
        std::filesystem::current_path(path_);
        setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
    }
    ~Folder()
    {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

int runProgram()
{
    return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOW);
}

// The frame copied once with memcpy: what presenting at least costs.
void BM_CopyFrameReference(benchmark::State& state)
{
    std::vector<uint32_t> from(640 * 480, 0x204060), to(640 * 480);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyFrameReference);

// Presenting a frame whose every row changed (two colours in turn) at each
// size; Super Size! on a 1280x1024 screen, enlarged twice.
void BM_PresentFrame(benchmark::State& state)
{
    headless::install();
    headless::setDesktopSize(1280, 1024);
    headless::giveScreenSurfaces();
    resetGlobals();
    resetScreenState();
    appInstance = GetModuleHandleA(nullptr);
    windowCentreX = 700;
    windowCentreY = 500;
    screenRect = RECT{0, 0, 640, 480};
    sizeMode = static_cast<SizeMode>(state.range(0));
    if (!createDisplay(sizeMode)) {
        state.SkipWithError("no display");
        return;
    }
    introState = IntroNone;
    phaseCounter = 480;
    bool even = false;
    for (auto _ : state) {
        state.PauseTiming();
        even = !even;
        fillColor(backBuffer, even ? RGB(20, 120, 40) : RGB(40, 100, 200), nullptr);
        state.ResumeTiming();
        presentFrame();
    }
    shutdownApplication();
}
BENCHMARK(BM_PresentFrame)->ArgName("size")->Arg(Large)->Arg(SuperSize)->Arg(Medium)->Arg(Small);

// The whole image of this program touched once, as at start-up.
void BM_PageInImage(benchmark::State& state)
{
    headless::install();
    for (auto _ : state)
        benchmark::DoNotOptimize(pageInImage(GetModuleHandleA(nullptr), 0x1F1F));
}
BENCHMARK(BM_PageInImage)->Unit(benchmark::kMillisecond);

void BM_StartUpToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        Folder folder;
        headless::install();
        std::chrono::steady_clock::time_point started;
        bool seen = false;
        headless::onPresent([&](int) {
            if (seen || nextFrameTime != headless::now() + 50)
                return;
            seen = true;
            const auto elapsed = std::chrono::steady_clock::now() - started;
            state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
            headless::closeWindow();
        });
        headless::setTimeLimit(5000);
        started = std::chrono::steady_clock::now();
        runProgram();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Three seconds of a game on the real clock: the share of one core used.
void BM_RunningGameProcessorUse(benchmark::State& state)
{
    for (auto _ : state) {
        Folder folder;
        headless::install();
        headless::useRealClock(true);
        int frames = 0;
        uint32_t lastSchedule = 0;
        double processorAtStart = 0;
        auto wallAtStart = std::chrono::steady_clock::now();
        // On the real clock a frame shows as a new schedule.
        headless::onPresent([&](int) {
            if (nextFrameTime == lastSchedule)
                return;
            lastSchedule = nextFrameTime;
            ++frames;
            if (frames == 1)
                headless::pressKey(VK_F2);
            if (frames == 150) {
                processorAtStart = processorSeconds();
                wallAtStart = std::chrono::steady_clock::now();
            }
            if (frames == 210) {
                const double wall =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - wallAtStart).count();
                state.counters["core_percent"] = 100.0 * (processorSeconds() - processorAtStart) / wall;
                state.counters["frames_per_second"] = 60.0 / wall;
                headless::closeWindow();
            }
        });
        headless::setTimeLimit(headless::now() + 30000);
        runProgram();
    }
}
BENCHMARK(BM_RunningGameProcessorUse)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
