// The user interface's share of a frame: showing a window's picture with
// the menu bar drawn above it, and with a popup open over it.
#include "headless.h"
#include "input.h"
#include "screen.h"
#include "user/menu_tracking.h"
#include "user/user_state.h"

#include <benchmark/benchmark.h>

#include <windows.h>

namespace {

// Times windowClientChanged on a shown window that has a menu, first with no popup opened and then
// after a mouse press on a menu title. Both benchmarks get their window from programWindow, and
// all the set-up, the press included, happens before the loop, so the repeated call is all that is
// measured.
LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND programWindow()
{
    headless::install();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = plainProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "Woolblast";
    // The menu is named by number and looked up in the module given as hInstance, here the running
    // program.
    windowClass.lpszMenuName = MAKEINTRESOURCE(102);
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(WS_EX_APPWINDOW, "Woolblast", "Woolblast", WS_POPUP | WS_CAPTION, 0, 0, 640, 500,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    return window;
}

void BM_PresentWithMenuBar(benchmark::State& state)
{
    HWND window = programWindow();
    for (auto _ : state)
        wb::windowClientChanged(window);
}
BENCHMARK(BM_PresentWithMenuBar);

void BM_PresentWithOpenPopup(benchmark::State& state)
{
    HWND window = programWindow();
    POINT title, item;
    wb::user::menuCommandPoints(*wb::user::findWindow(window), 40008, &title, &item);
    // Only the press is sent, with no release after it.
    wb::mouseButton(1, wb::MouseButton::Left, true, title.x, title.y);
    for (auto _ : state)
        wb::windowClientChanged(window);
}
BENCHMARK(BM_PresentWithOpenPopup);

} // namespace
