// One busy frame of the pasture: three sheep on their rows, fifteen pieces
// of debris, the explosion, the beam, the pellet pattern and the targeting
// box, drawn into the back buffer.
#include "app/display.h"
#include "app/present.h"
#include "app/shutdown.h"
#include "game/actor.h"
#include "game/frames.h"
#include "game/world.h"
#include "game_setup.h"
#include "media/sprite.h"
#include "screens/screen_state.h"
#include "state/reset_globals.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

void setUpScene()
{
    setFrame(screenSprite1, frFarScenery);
    setFrame(screenSprite2, frNearScenery);
    setFrame(blastSprite, frBlastArea);
    screenSprite1.x = screenSprite1.y = screenSprite2.x = screenSprite2.y = 0;
    explosion.mirrored = 1;
    beam.mirrored = 1;
    gameRunning = 1;
    gameEnding = 0;
    targetingComputer = 1;
    targetSheep = 0;
}

// Puts every actor back where a busy frame has it; a few stores, against
// the frame's thousands of pixels.
void arm()
{
    for (int i = 0; i < 3; ++i) {
        Actor& s = sheep[i];
        s.state = Walk1;
        s.timer = 1000;
        setFrame(s, frWalkA);
        s.row = i;
        s.x = 100 + 180 * i;
        s.y = rowGroundY[i];
        s.mirrored = static_cast<uint8_t>(i & 1);
    }
    for (int i = 0; i < 15; ++i) {
        Actor& d = debris[i];
        d.state = i & 1 ? DebrisB : DebrisA;
        d.timer = 1;
        d.row = i % 3;
        d.x = 150 + 25 * i;
        d.y = 200;
        d.vx = 2;
        d.vy = -8;
    }
    explosion.state = Explode3;
    explosion.timer = 2;
    setFrame(explosion, frExplode[2]);
    explosion.x = 320;
    explosion.y = 240;
    beam.state = Beam2;
    beam.timer = 1;
    setFrame(beam, frBeam[1]);
    beam.x = 420;
    beam.y = 200;
    blastFrames = 6;
    blastSprite.x = 200;
    blastSprite.y = 260;
    targetingCountdown = 0;
    shotCooldown = 0;
}

void busyGameFrame(benchmark::State& state)
{
    benchsetup::setUpGameSurfaces();
    setUpScene();
    for (auto _ : state) {
        arm();
        gameFrame();
    }
    benchsetup::tearDownGameSurfaces();
}
BENCHMARK(busyGameFrame)->Unit(benchmark::kMicrosecond);

// Writes more memory than the caches hold: a running game finds its
// pictures out of the caches at every frame, as other programs ran between.
void pushOutOfCaches()
{
    static std::vector<uint8_t> elsewhere(64 << 20);
    for (size_t at = 0; at < elsewhere.size(); at += 64)
        elsewhere[at] = static_cast<uint8_t>(elsewhere[at] + 1);
    benchmark::DoNotOptimize(elsewhere.data());
}

// The same frame shown in the Large window, as the main loop runs it; with
// cold:1, from memory rather than the caches.
void busyGameFrameAndPresent(benchmark::State& state)
{
    const bool cold = state.range(0) != 0;
    headless::install();
    resetGlobals();
    resetScreenState();
    appInstance = GetModuleHandleA(nullptr);
    if (!createDisplay(Large)) {
        state.SkipWithError("no display");
        return;
    }
    resourceModule = LoadLibraryA("Radido.dll");
    if (!resourceModule || !loadGraphicsPool("GAMEPOOL")) {
        state.SkipWithError("no GAMEPOOL");
        return;
    }
    setUpScene();
    phaseCounter = 480;            // the slide-in is over
    screenRect = {0, 0, 640, 480}; // set by the intro, which this skips
    const int presentedBefore = headless::presentCount();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            pushOutOfCaches();
            state.ResumeTiming();
        }
        arm();
        gameFrame();
        presentFrame();
    }
    if (headless::presentCount() - presentedBefore < static_cast<int>(state.iterations()))
        state.SkipWithError("frames were not presented");
    shutdownApplication();
}
BENCHMARK(busyGameFrameAndPresent)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
