// What a window shows, read back from the platform: the layer's headless
// backend keeps the last picture, Windows lets the screen be read through
// its device context.
#pragma once

#include <windows.h>

#include <cstdint>

namespace gfxtest {

// A fresh platform with a desktop of the given size (the layer's), or the
// desktop Windows runs on, whose size is then asked.
void freshWindowPlatform(int desktopWidth, int desktopHeight);
// Waits until what was presented reaches the screen: at once on the layer,
// and on Windows once the window system has shown it.
void waitForTheScreen();
// The colour (0xRRGGBB) the window shows at that point of its client area.
uint32_t shownInClient(HWND window, int x, int y);

} // namespace gfxtest
