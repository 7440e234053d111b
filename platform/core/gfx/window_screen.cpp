// DirectDraw's way to the windows, through what the windows installed.
#include "screen.h"

namespace wb {
namespace {

// The one set of callbacks for the process; installWindowScreen replaces all of it at once.
WindowScreen installed;

} // namespace

void installWindowScreen(const WindowScreen& screen)
{
    installed = screen;
}

bool windowClientArea(HWND window, ClientArea* area)
{
    // With no callback set the answer is false and the area is left as it was.
    return installed.clientArea && installed.clientArea(window, area);
}

bool windowDoubledRows(HWND window, DoubledRows* rows)
{
    return installed.doubledRows && installed.doubledRows(window, rows);
}

void windowClientChanged(HWND window)
{
    if (installed.clientChanged)
        installed.clientChanged(window);
}

void setDisplayMode(HWND window, int width, int height, int bitsPerPixel)
{
    // With no callback set the request is dropped without telling the caller.
    if (installed.setDisplayMode)
        installed.setDisplayMode(window, width, height, bitsPerPixel);
}

} // namespace wb
