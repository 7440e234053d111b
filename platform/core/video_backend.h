// The seam below the software core, for pictures, input, the clock and the
// desktop. A backend only moves finished pixels and events between the core
// and the outside world; every rule the game depends on lives in the core.
#pragma once

#include <cstdint>

namespace wb {

// A whole window's picture: the menu bar (when it has one) above the client
// area, 0x00RRGGBB pixels, row-major, `width` pixels a row.
struct WindowImage {
    int width;
    int height;
    const uint32_t* pixels;
};

// Pixels the backend shows a window from, for the core to draw into:
// 0x00RRGGBB, `pitch` pixels a row.
struct WindowSurface {
    int width = 0;
    int height = 0;
    int pitch = 0;
    uint32_t* pixels = nullptr;
};

// Rows first to end of a window surface, all its width.
struct RowBand {
    int first;
    int end;
};

// One image of an icon: 0xAARRGGBB pixels, row-major.
struct IconImage {
    const uint32_t* argb;
    int width;
    int height;
};

struct WindowSpec {
    const char* title;
    int x; // outer top-left corner in desktop coordinates
    int y;
    int width; // client area plus the menu bar, in pixels
    int height;
    bool fullScreen; // covers the whole screen, picture scaled with its shape kept
    bool topMost;
};

class VideoBackend {
  public:
    virtual ~VideoBackend() = default;

    // Milliseconds on a monotonic clock; the core's timeGetTime.
    virtual uint32_t milliseconds() = 0;
    // Seconds since 1970 on the calendar clock.
    virtual int64_t calendarSeconds() = 0;

    // Turns pending outside events into core input (see input.h).
    virtual void pumpEvents() = 0;
    // Sleeps until an outside event may be pending, wake() is called, or the
    // timeout (milliseconds, 0xFFFFFFFF for ever) has passed.
    virtual void waitEvents(uint32_t timeoutMs) = 0;
    // Ends a waitEvents early; safe to call from any thread.
    virtual void wake() = 0;

    // The usable desktop area, for the full-screen metrics.
    virtual void desktopSize(int* width, int* height) = 0;

    // Windows are numbered by the core. openWindow returns false when the
    // window cannot be made.
    virtual bool openWindow(int id, const WindowSpec& spec) = 0;
    virtual void closeWindow(int id) = 0;
    virtual void showWindow(int id, bool shown) = 0;
    virtual void moveWindow(int id, int x, int y) = 0;
    virtual void raiseWindow(int id) = 0;
    // Where the window's outer top-left corner is now (the desktop may move it).
    virtual void windowPosition(int id, int* x, int* y) = 0;
    // Shows a copy of the image (the backend scales a full-screen one).
    virtual void presentWindow(int id, const WindowImage& image) = 0;
    // The window's own pixels, for an image of width x height: a window that
    // is not full screen takes that size first; a full-screen one has the
    // screen's. False when the backend has none. Memory given before may be
    // gone once this is asked again, or the window closes.
    virtual bool windowSurface(int id, int width, int height, WindowSurface* surface) = 0;
    // Shows the rows of the window's surface that changed since the last time.
    virtual void showWindowSurface(int id, const RowBand* bands, int count) = 0;
    // The icon's images, one a size, largest first, for the desktop to
    // pick the one it shows from.
    virtual void setWindowIcon(int id, const IconImage* sizes, int count) = 0;
    // Null pixels mean the system's arrow.
    virtual void setCursorImage(const uint32_t* argb, int width, int height, int hotX, int hotY) = 0;

    // Shown with no owner (MessageBoxA has written it to standard error).
    virtual void messageBox(const char* title, const char* text) = 0;
    // Opens a document (help) with the desktop's viewer, without a shell.
    virtual bool openDocument(const char* path) = 0;
    virtual void closeDocuments() = 0;
};

VideoBackend& videoBackend();
void installVideoBackend(VideoBackend* backend);

} // namespace wb
