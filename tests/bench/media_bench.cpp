// The media drawing code's costs: a sheep-sized sprite, a whole-screen
// fill, the intro's sign, a line of text, a colour match and loading each
// screen's pool.
#include "game_setup.h"
#include "media/primitives.h"
#include "media/sprite.h"

#include <benchmark/benchmark.h>

namespace {

// A 108x74 colour-keyed frame of the game pool (the second tumble picture).
void drawSprite(benchmark::State& state)
{
    benchsetup::setUpGameSurfaces();
    Sprite sprite;
    sprite.setFrame(15, 25, 366, 769, 473, 842);
    sprite.x = 260;
    sprite.y = 200;
    sprite.mirrored = static_cast<uint8_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(sprite.draw());
    benchsetup::tearDownGameSurfaces();
}
BENCHMARK(drawSprite)->Arg(0)->Arg(1)->ArgName("mirrored");

void fillWholeBackBuffer(benchmark::State& state)
{
    benchsetup::setUpGameSurfaces();
    for (auto _ : state)
        benchmark::DoNotOptimize(fillColor(backBuffer, RGB(0, 156, 247), nullptr));
    benchsetup::tearDownGameSurfaces();
}
BENCHMARK(fillWholeBackBuffer);

void matchOneColour(benchmark::State& state)
{
    benchsetup::setUpGameSurfaces();
    for (auto _ : state)
        benchmark::DoNotOptimize(matchColor(backBuffer, RGB(255, 255, 255)));
    benchsetup::tearDownGameSurfaces();
}
BENCHMARK(matchOneColour);

// The intro's prohibition sign at its largest, the moment before it
// crashes: the ring and disc, then the wide bar across them.
void drawBigSign(benchmark::State& state)
{
    benchsetup::setUpGameSurfaces();
    ringBrush = CreateSolidBrush(RGB(200, 0, 0));
    discBrush = CreateSolidBrush(RGB(0, 0, 0));
    for (auto _ : state) {
        drawSignRing(320, 240, 300);
        benchmark::DoNotOptimize(drawSignBar(320, 240, 300));
    }
    DeleteObject(ringBrush);
    DeleteObject(discBrush);
    ringBrush = discBrush = nullptr;
    benchsetup::tearDownGameSurfaces();
}
BENCHMARK(drawBigSign)->Unit(benchmark::kMicrosecond);

// A line of the about screen's text in its body font (30-pixel bold
// italic), mixed into the back buffer.
void drawTextLine(benchmark::State& state)
{
    benchsetup::setUpGameSurfaces();
    HFONT font = CreateFontA(30, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(drawText("Three sheep, four weapons, no mercy", RGB(255, 255, 0), 40, 200, font));
    DeleteObject(font);
    benchsetup::tearDownGameSurfaces();
}
BENCHMARK(drawTextLine)->Unit(benchmark::kMicrosecond);

struct Pool {
    const char* module;
    const char* name;
};
constexpr Pool pools[3] = {{"Diradedi.dll", "SPLASHPOOL"}, {"Diradedi.dll", "ABOUTPOOL"}, {"Radido.dll", "GAMEPOOL"}};

// loadGraphicsPool's work for one screen: the bitmap into a new surface,
// then its colour key.
void loadPool(benchmark::State& state)
{
    benchsetup::setUpGameSurfaces();
    const Pool& pool = pools[state.range(0)];
    const HMODULE module = LoadLibraryA(pool.module);
    for (auto _ : state) {
        LPDIRECTDRAWSURFACE surface = loadBitmapSurface(directDraw, pool.name, 0, 0, module);
        if (!surface) {
            state.SkipWithError("the pool did not load");
            break;
        }
        setSourceColorKey(surface, transparentColor);
        surface->Release();
    }
    state.SetLabel(pool.name);
    FreeLibrary(module);
    benchsetup::tearDownGameSurfaces();
}
BENCHMARK(loadPool)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
