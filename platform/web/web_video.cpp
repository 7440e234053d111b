// Each core window is a canvas on the page; a full-screen one is the
// browser's full screen, where the page scales the picture sharply with its
// shape kept. The game's waits are the page's: the program sleeps (through
// Asyncify) until an event, a wake or the timeout, so the tab never freezes
// and the game's loop keeps its shape.
#include "web_video.h"

#include "input.h"
#include "page_pixels.h"

#include <emscripten.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <vector>

// The page's side, in site/page.js.
EM_JS(int, wb_page_open_window, (int id, const char* title, int width, int height, int fullScreen), {
    return WoolblastPage.openWindow(id, UTF8ToString(title), width, height, fullScreen != 0) ? 1 : 0;
});
EM_JS(void, wb_page_close_window, (int id), { WoolblastPage.closeWindow(id); });
EM_JS(void, wb_page_show_window, (int id, int shown), { WoolblastPage.showWindow(id, shown != 0); });
EM_JS(void, wb_page_raise_window, (int id), { WoolblastPage.raiseWindow(id); });
EM_JS(void, wb_page_frame_presented, (), { WoolblastPage.framePresented(); });
// Here pixels is the start of the whole picture, not of the band; first and end pick the rows,
// with end itself excluded.
EM_JS(void, wb_page_show_rows, (int id, const uint32_t* pixels, int width, int height, int first, int end),
      { WoolblastPage.showRows(id, pixels, width, height, first, end); });
EM_JS(int, wb_page_next_event, (int* event), { return WoolblastPage.nextEvent(event); });
// handleSleep unwinds the C++ stack and gives control back to the browser; calling wakeUp restores
// the stack. To the C++ caller this is an ordinary call that takes a while.
EM_JS(void, wb_page_sleep, (double timeoutMs),
      { return Asyncify.handleSleep(function(wakeUp) { WoolblastPage.sleep(timeoutMs, wakeUp); }); });
EM_JS(void, wb_page_wake, (), { WoolblastPage.wakeSoon(); });
EM_JS(void, wb_page_message_box, (const char* title, const char* text), {
    return Asyncify.handleSleep(
        function(wakeUp) { WoolblastPage.messageBox(UTF8ToString(title), UTF8ToString(text), wakeUp); });
});
EM_JS(int, wb_page_open_document, (const char* uri), { return WoolblastPage.openDocument(UTF8ToString(uri)) ? 1 : 0; });
EM_JS(void, wb_page_set_picture, (int cursor, const uint32_t* argb, int width, int height, int hotX, int hotY),
      { WoolblastPage.setPicture(cursor != 0, argb, width, height, hotX, hotY); });
EM_JS(int, wb_page_screen_width, (), { return screen.width; });
EM_JS(int, wb_page_screen_height, (), { return screen.height; });

namespace wb {
namespace {

// What WoolblastPage.nextEvent writes: a kind, a window and up to four numbers.
enum EventKind { KeyEvent = 1, MoveEvent, ButtonEvent, LeaveEvent, FocusEvent, CloseEvent, FullScreenEvent };

// What is kept for each window. The core's 0x00RRGGBB words are in surface, and shown is the
// converted copy that the page reads. The width and height are those of surface, and stay 0 until
// windowSurface first makes it.
struct Canvas {
    bool fullScreen = false;
    int x = 0;
    int y = 0;
    std::vector<uint32_t> surface; // the core draws here
    int width = 0;
    int height = 0;
    std::vector<uint32_t> shown; // as the canvas takes them
};

// Answers the core's window calls with page calls, and feeds the page's queued events back through
// deliver. A window's entry in canvases_ is made by a successful openWindow and removed by
// closeWindow.
class WebVideo final : public VideoBackend {
  public:
    // The detour through 64 bits makes the clock wrap: converting a double too large for 32 bits
    // directly is undefined. After about 49.7 days, 4294967296 ms becomes 0 and counting goes on
    // from there.
    uint32_t milliseconds() override { return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now())); }
    int64_t calendarSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }

    void pumpEvents() override
    {
        // The one array is filled again for each event, so deliver must be done with it before the
        // next turn of the loop.
        int event[6];
        while (wb_page_next_event(event))
            deliver(event);
    }

    void waitEvents(uint32_t timeoutMs) override
    {
        // 0xFFFFFFFF stands for no timeout and goes to the page as -1. Other values go as they
        // are, since a double holds every 32-bit integer exactly.
        wb_page_sleep(timeoutMs == 0xFFFFFFFFu ? -1.0 : static_cast<double>(timeoutMs));
    }

    void wake() override { wb_page_wake(); }

    void desktopSize(int* width, int* height) override
    {
        *width = wb_page_screen_width();
        *height = wb_page_screen_height();
    }

    bool openWindow(int id, const WindowSpec& spec) override
    {
        if (!wb_page_open_window(id, spec.title ? spec.title : "", spec.width, spec.height, spec.fullScreen))
            return false;
        // The entry is made after the page has agreed, so a refused window adds none.
        Canvas& canvas = canvases_[id];
        canvas.fullScreen = spec.fullScreen;
        canvas.x = spec.x;
        canvas.y = spec.y;
        return true;
    }

    void closeWindow(int id) override
    {
        wb_page_close_window(id);
        // This frees the pixel buffers too, so a WindowSurface handed out for this window must not
        // be used afterwards.
        canvases_.erase(id);
    }

    void showWindow(int id, bool shown) override { wb_page_show_window(id, shown); }

    // The page places windows itself; a window stays where the game put it.
    void moveWindow(int id, int x, int y) override
    {
        if (Canvas* canvas = find(id)) {
            canvas->x = x;
            canvas->y = y;
        }
    }

    void raiseWindow(int id) override { wb_page_raise_window(id); }

    void windowPosition(int id, int* x, int* y) override
    {
        // For an unknown id, x and y keep whatever the caller had in them.
        if (Canvas* canvas = find(id)) {
            *x = canvas->x;
            *y = canvas->y;
        }
    }

    void presentWindow(int id, const WindowImage& image) override
    {
        // The page is told of the frame before the lookup, so it hears of it even when the id is
        // unknown.
        wb_page_frame_presented();
        Canvas* canvas = find(id);
        if (!canvas)
            return;
        const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
        // When the size is unchanged this allocates nothing, so steady frames reuse one buffer.
        canvas->shown.resize(count);
        toCanvasPixels(image.pixels, canvas->shown.data(), static_cast<int>(count));
        wb_page_show_rows(id, canvas->shown.data(), image.width, image.height, 0, image.height);
    }

    // A full-screen window has none: the page scales the copies it is given.
    bool windowSurface(int id, int width, int height, WindowSurface* surface) override
    {
        Canvas* canvas = find(id);
        if (!canvas || canvas->fullScreen || width <= 0 || height <= 0)
            return false;
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        // The buffers are remade when the size changes; otherwise the core gets the same pointer
        // with its last picture still there. A change clears surface, makes shown opaque black and
        // ends the use of earlier pointers. A size of 640 by 480 gives 307200 pixels in each.
        if (canvas->width != width || canvas->height != height) {
            canvas->surface.assign(count, 0);
            canvas->shown.assign(count, 0xFF000000u);
            canvas->width = width;
            canvas->height = height;
        }
        *surface = WindowSurface{width, height, width, canvas->surface.data()};
        return true;
    }

    void showWindowSurface(int id, const RowBand* bands, int count) override
    {
        wb_page_frame_presented();
        Canvas* canvas = find(id);
        if (!canvas || canvas->surface.empty())
            return;
        const int width = canvas->width;
        for (int i = 0; i < count; ++i) {
            // Bands are half-open and may reach past the picture. With a height of 480, a band
            // from -5 to 3 becomes 0 to 3, and one from 480 to 490 comes out empty and is skipped.
            const int first = std::max(bands[i].first, 0), end = std::min(bands[i].end, canvas->height);
            if (first >= end)
                continue;
            // At width 640, a band from 10 to 14 starts at pixel 6400 and converts 4 * 640 = 2560
            // pixels. The same offset serves both buffers.
            const size_t at = static_cast<size_t>(first) * static_cast<size_t>(width);
            toCanvasPixels(canvas->surface.data() + at, canvas->shown.data() + at, (end - first) * width);
            wb_page_show_rows(id, canvas->shown.data(), width, canvas->height, first, end);
        }
    }

    // The page's icon (one for the page, whichever window sets it): the
    // largest size, which the browser scales to the tab's.
    void setWindowIcon(int, const IconImage* sizes, int count) override
    {
        if (count > 0)
            wb_page_set_picture(0, sizes[0].argb, sizes[0].width, sizes[0].height, 0, 0);
    }

    void setCursorImage(const uint32_t* argb, int width, int height, int hotX, int hotY) override
    {
        // The leading 1 marks the picture as the cursor; setWindowIcon passes 0 there.
        wb_page_set_picture(1, argb, width, height, hotX, hotY);
    }

    // This suspends the program as waitEvents does, and returns once the page calls wakeUp.
    void messageBox(const char* title, const char* text) override { wb_page_message_box(title, text); }

    bool openDocument(const char* path) override { return wb_page_open_document(path) != 0; }

    // A tab the page opened is the player's to close.
    void closeDocuments() override {}

  private:
    // Null for an id without an entry. A map's elements stay put while others are added or
    // removed, so the pointer holds until this window is closed.
    Canvas* find(int id)
    {
        auto it = canvases_.find(id);
        return it == canvases_.end() ? nullptr : &it->second;
    }

    // Turns one page event into the matching input call. What the numbers from event[2] on mean
    // depends on the kind in event[0], and an unknown kind is dropped.
    void deliver(const int* event)
    {
        const int id = event[1];
        switch (event[0]) {
        case KeyEvent:
            keyEvent(id, static_cast<UINT>(event[2]), event[3] != 0);
            break;
        case MoveEvent:
            mouseMoved(id, event[2], event[3]);
            break;
        case ButtonEvent:
            // Button 0 is the left one; any other number counts as the right.
            mouseButton(id, event[2] == 0 ? MouseButton::Left : MouseButton::Right, event[3] != 0, event[4],
                        event[5]);
            break;
        case LeaveEvent:
            mouseLeft(id);
            break;
        case FocusEvent:
            focusChanged(id, event[2] != 0);
            break;
        case CloseEvent:
            closeRequested(id);
            break;
        case FullScreenEvent:
            fullScreenRequested(id, event[2] != 0);
            break;
        default:
            break;
        }
    }

    std::map<int, Canvas> canvases_;
};

} // namespace

VideoBackend* webVideoBackend()
{
    static WebVideo backend;
    return &backend;
}

} // namespace wb
