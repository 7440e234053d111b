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
    uint64_t resets;      // counts the times the window cleared or moved its pixels itself
};

// Marks in ClientArea::changedRows: a row drawn, or drawn and also doubled
// onto the screen by its writer (see windowDoubledRows).
constexpr uint8_t rowDrawn = 1;
constexpr uint8_t rowDrawnAndDoubled = 2;

// Where a full-screen window's client rows show doubled on the screen, for a
// writer that doubles the rows it draws itself while they are in its cache:
// client row y is screen rows 2y and 2y + 1 from `top`, `pitch` pixels a row.
struct DoubledRows {
    uint32_t* top;
    int pitch;
};

// What follows is the windows' side, which the windows install beneath
// DirectDraw when the first one is made, so that DirectDraw calls nothing
// above it. Until then there is no window: every query is false.
struct WindowScreen {
    bool (*clientArea)(HWND window, ClientArea* area);
    bool (*doubledRows)(HWND window, DoubledRows* rows);
    void (*clientChanged)(HWND window);
    void (*setDisplayMode)(HWND window, int width, int height, int bitsPerPixel);
};
void installWindowScreen(const WindowScreen& screen);

// False for a window that does not exist.
bool windowClientArea(HWND window, ClientArea* area);
// False unless the window is shown doubled on the screen's surface it was
// last shown on; the rows are only valid until the window is next shown.
bool windowDoubledRows(HWND window, DoubledRows* rows);
// The client area's pixels changed: show the window's picture.
void windowClientChanged(HWND window);

// The exclusive full-screen display mode that DirectDraw set (0 when none):
// the metrics and the full-screen window follow it.
void setDisplayMode(HWND window, int width, int height, int bitsPerPixel);

} // namespace wb
