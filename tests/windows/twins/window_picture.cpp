// Windows shows what a window holds on the screen, which anyone may read
// through the screen's device context.
#include "gfx/window_picture.h"

namespace gfxtest {

void freshWindowPlatform(int, int) {}

void waitForTheScreen()
{
    for (int tick = 0; tick < 10; ++tick) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(30);
    }
}

uint32_t shownInClient(HWND window, int x, int y)
{
    POINT point{x, y};
    ClientToScreen(window, &point);
    HDC screen = GetDC(nullptr);
    const COLORREF color = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return static_cast<uint32_t>(GetRValue(color)) << 16 | GetGValue(color) << 8 | GetBValue(color);
}

} // namespace gfxtest
