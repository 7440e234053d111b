// Where DirectDraw's screen meets the windows: the primary surface draws into
// the client area of the window its clipper (or cooperative level) names.
#pragma once

#include "wintypes.h"

#include <cstdint>

namespace wb {

struct ClientArea {
    int width; // in pixels
    int height;
    uint32_t* pixels;     // 0x00RRGGBB, row-major, `width` a row; owned by the window
    POINT origin;         // the client area's top-left corner in screen coordinates
    uint8_t* changedRows; // set for each client row drawn, before windowClientChanged
};

// False for a window that does not exist.
bool windowClientArea(HWND window, ClientArea* area);
// The client area's pixels changed: show the window's picture.
void windowClientChanged(HWND window);

// The exclusive full-screen display mode that DirectDraw set (0 when none):
// the metrics and the full-screen window follow it.
void setDisplayMode(HWND window, int width, int height, int bitsPerPixel);

} // namespace wb
