// Presenting the back buffer into a window's client area: the Large copy and
// the shrinking copies of Medium and Small at 32 bits, and the flip of the
// full-screen display at 16 bits.
#include <ddraw.h>
#include <windows.h>

#include "gfx/controls.h"
#include "headless.h"

#include <benchmark/benchmark.h>

namespace {

LRESULT CALLBACK plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// Owns one window for the length of a benchmark. The width and height asked for are those of the
// client area. Each instance registers and unregisters the same class name, so two should not be
// alive at once.
struct Window {
    HWND handle = nullptr;
    Window(DWORD exStyle, DWORD style, int width, int height)
    {
        headless::install();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = plainWindowProc;
        windowClass.lpszClassName = "GfxBench";
        RegisterClassA(&windowClass);
        RECT frame = {0, 0, width, height};
        // A captioned window needs a larger outer frame to leave the client area at the asked
        // size. The adjusted left and top go negative, which is why the size passed below is a
        // difference of edges.
        if (style & WS_CAPTION)
            AdjustWindowRect(&frame, style, FALSE);
        handle = CreateWindowExA(exStyle, "GfxBench", "Gfx", style, 0, 0, frame.right - frame.left,
                                 frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
        ShowWindow(handle, SW_SHOW);
    }
    ~Window()
    {
        // The window goes first: a class cannot be unregistered while a window of it exists.
        DestroyWindow(handle);
        UnregisterClassA("GfxBench", nullptr);
    }
};

// The copy itself: a back buffer that keeps its frames would find nothing
// changed after the first.
void BM_PresentToWindow(benchmark::State& state)
{
    wb::retainRegions(false);
    // Keeps the back buffer's 4:3 shape: 640 gives 480, 480 gives 360 and 320 gives 240.
    int width = static_cast<int>(state.range(0)), height = width * 3 / 4;
    Window window(0, WS_POPUP | WS_CAPTION, width, height);
    LPDIRECTDRAW directDraw = nullptr;
    DirectDrawCreate(nullptr, &directDraw, nullptr);
    directDraw->SetCooperativeLevel(window.handle, DDSCL_NORMAL);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    LPDIRECTDRAWSURFACE primary = nullptr;
    directDraw->CreateSurface(&desc, &primary, nullptr);
    // The same descriptor is reused, so the flags must now announce the size fields and the
    // primary capability must be replaced.
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = 640;
    desc.dwHeight = 480;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    LPDIRECTDRAWSURFACE back = nullptr;
    directDraw->CreateSurface(&desc, &back, nullptr);
    LPDIRECTDRAWCLIPPER clipper = nullptr;
    directDraw->CreateClipper(0, &clipper, nullptr);
    clipper->SetHWnd(0, window.handle);
    primary->SetClipper(clipper);
    POINT origin{};
    ClientToScreen(window.handle, &origin);
    // The primary surface is addressed in screen coordinates, so the client origin is added. It is
    // worked out once, before the timed loop.
    RECT present = {origin.x, origin.y, origin.x + width, origin.y + height};
    // A null source rectangle means the whole 640x480 buffer, so a width of 320 halves it both
    // ways.
    for (auto _ : state)
        benchmark::DoNotOptimize(primary->Blt(&present, back, nullptr, 0, nullptr));
    clipper->Release();
    back->Release();
    primary->Release();
    directDraw->Release();
    // The setting outlives this function, so it is turned back on for whatever runs next.
    wb::retainRegions(true);
}
BENCHMARK(BM_PresentToWindow)->Arg(640)->Arg(480)->Arg(320)->Unit(benchmark::kMicrosecond);

void BM_FlipFullScreen(benchmark::State& state)
{
    Window window(WS_EX_TOPMOST, WS_POPUP, 640, 480);
    LPDIRECTDRAW directDraw = nullptr;
    DirectDrawCreate(nullptr, &directDraw, nullptr);
    // Exclusive mode comes before the mode change and the flipping chain, which depends on it.
    directDraw->SetCooperativeLevel(window.handle, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    directDraw->SetDisplayMode(640, 480, static_cast<DWORD>(state.range(0)));
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    LPDIRECTDRAWSURFACE primary = nullptr;
    directDraw->CreateSurface(&desc, &primary, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(primary->Flip(nullptr, 0));
    // Releasing the primary also frees the back buffer created with it.
    primary->Release();
    directDraw->RestoreDisplayMode();
    directDraw->Release();
}
BENCHMARK(BM_FlipFullScreen)->Arg(16)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace
