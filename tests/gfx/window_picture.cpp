/*
 * Backs the window tests with the headless backend: pixels come from its last picture whichever
 * window is asked about, and waiting does nothing.
 */
#include "window_picture.h"

#include "faults.h"
#include "gfx/controls.h"
#include "headless.h"

namespace gfxtest {

void freshWindowPlatform(int desktopWidth, int desktopHeight)
{
    headless::install();
    wb::clearSurfaceControls();
    headless::setDesktopSize(desktopWidth, desktopHeight);
}

void waitForTheScreen() {}

uint32_t shownInClient(HWND, int x, int y)
{
    return headless::lastPicture().client(x, y) & 0xFFFFFF;
}

} // namespace gfxtest
