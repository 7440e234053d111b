// Each core window is an SDL window showing the window's image (see
// sdl_picture.h); a full-screen window shows it scaled with its shape kept,
// sharp, with black bars. Events come back with the core's window numbers
// and positions in the image's pixels.
#include "sdl_video.h"

#include "desktop_full_screen.h"
#include "input.h"
#include "message_box.h"
#include "sdl_keys.h"
#include "os/process.h"
#include "sdl_picture.h"
#include "window_icon.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

namespace wb {
namespace {

class SdlVideo final : public VideoBackend {
  public:
    SdlVideo() : wakeEvent_(SDL_RegisterEvents(1))
    {
        chooseFramebuffer();
        watchDesktopFullScreen();
    }

    uint32_t milliseconds() override { return static_cast<uint32_t>(SDL_GetTicks64()); }
    int64_t calendarSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }

    void pumpEvents() override
    {
        reapViewers();
        // Reading the window system's connection is what a pump costs, and
        // the message calls pump several times between two frames: within a
        // millisecond of the last reading (a pump's or a wait's), only what
        // SDL already holds is delivered.
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now - lastReading_ >= SDL_GetPerformanceFrequency() / 1000) {
            SDL_PumpEvents();
            lastReading_ = now;
        }
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
            deliver(event);
    }

    void waitEvents(uint32_t timeoutMs) override
    {
        // A null event leaves what arrives in the queue for pumpEvents. SDL
        // reads the connection as it wakes, so its queue is up to date then.
        if (timeoutMs == INFINITE)
            SDL_WaitEvent(nullptr);
        else
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint32_t>(timeoutMs, INT32_MAX)));
        lastReading_ = SDL_GetPerformanceCounter();
    }

    void wake() override
    {
        SDL_Event event{};
        event.type = wakeEvent_;
        SDL_PushEvent(&event);
    }

    void desktopSize(int* width, int* height) override
    {
        SDL_Rect bounds{0, 0, 640, 480};
        SDL_GetDisplayUsableBounds(0, &bounds);
        *width = bounds.w;
        *height = bounds.h;
    }

    bool openWindow(int id, const WindowSpec& spec) override
    {
        Uint32 flags = SDL_WINDOW_HIDDEN;
        if (spec.fullScreen)
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (spec.topMost)
            flags |= SDL_WINDOW_ALWAYS_ON_TOP;
        SdlPicture shown;
        // A window manager that frames windows puts the frame's corner where
        // a new window asks to be; the frame of the last window tells how
        // far to ask up and left so that the window itself lands in place.
        const int x = spec.fullScreen ? spec.x : spec.x - frameLeft_;
        const int y = spec.fullScreen ? spec.y : spec.y - frameTop_;
        shown.window = SDL_CreateWindow(spec.title, x, y, spec.width, spec.height, flags);
        if (!shown.window)
            return false;
        windows_[id] = shown;
        coreIds_[SDL_GetWindowID(shown.window)] = id;
        fullScreen_[id] = DesktopState{spec.fullScreen, false};
        if (!spec.fullScreen)
            placing_[id] = SDL_Point{spec.x, spec.y};
        return true;
    }

    void closeWindow(int id) override
    {
        auto it = windows_.find(id);
        if (it == windows_.end())
            return;
        SDL_Window* window = it->second.window;
        coreIds_.erase(SDL_GetWindowID(window));
        placing_.erase(id);
        fullScreen_.erase(id);
        closePicture(it->second);
        SDL_DestroyWindow(window);
        windows_.erase(it);
    }

    void showWindow(int id, bool shown) override
    {
        if (SdlPicture* window = find(id))
            (shown ? SDL_ShowWindow : SDL_HideWindow)(window->window);
    }

    void moveWindow(int id, int x, int y) override
    {
        SdlPicture* window = find(id);
        if (!window)
            return;
        // Until the window manager has placed it, SDL knows no frame to allow for.
        if (auto placing = placing_.find(id); placing != placing_.end()) {
            placing->second = SDL_Point{x, y};
            SDL_SetWindowPosition(window->window, x - frameLeft_, y - frameTop_);
            return;
        }
        SDL_SetWindowPosition(window->window, x, y);
    }

    void raiseWindow(int id) override
    {
        if (SdlPicture* window = find(id))
            SDL_RaiseWindow(window->window);
    }

    void windowPosition(int id, int* x, int* y) override
    {
        if (SdlPicture* window = find(id))
            SDL_GetWindowPosition(window->window, x, y);
    }

    void presentWindow(int id, const WindowImage& image) override
    {
        if (SdlPicture* window = find(id))
            presentPicture(*window, image);
    }

    bool windowSurface(int id, int width, int height, WindowSurface* surface) override
    {
        SdlPicture* window = find(id);
        return window && pictureSurface(*window, width, height, surface);
    }

    void showWindowSurface(int id, const RowBand* bands, int count) override
    {
        if (SdlPicture* window = find(id))
            showSurfaceRows(*window, bands, count);
    }

    void setWindowIcon(int id, const IconImage* sizes, int count) override
    {
        if (SdlPicture* window = find(id))
            showWindowIcon(window->window, sizes, count);
    }

    void setCursorImage(const uint32_t* argb, int width, int height, int hotX, int hotY) override
    {
        SDL_Cursor* cursor = nullptr;
        if (argb) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32,
                                                                      width * 4, SDL_PIXELFORMAT_ARGB8888);
            if (surface) {
                cursor = SDL_CreateColorCursor(surface, hotX, hotY);
                SDL_FreeSurface(surface);
            }
        }
        if (!cursor)
            cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        if (!cursor)
            return;
        SDL_SetCursor(cursor);
        if (cursor_)
            SDL_FreeCursor(cursor_);
        cursor_ = cursor;
    }

    void messageBox(const char* title, const char* text) override { showMessageBox(title, text); }

    bool openDocument(const char* path) override
    {
        // A viewer still starting shows the document; a second would open
        // another copy of it.
        reapViewers();
        if (!viewers_.empty())
            return true;
        const int viewer = os::startFromSearchPath("xdg-open", {"xdg-open", path});
        if (viewer == 0)
            return false;
        viewers_.push_back(viewer);
        return true;
    }

    void closeDocuments() override
    {
        // Only viewers not yet reaped are signalled, so no pid is reused.
        for (int viewer : viewers_)
            os::askToEnd(viewer);
        reapViewers();
    }

  private:
    SdlPicture* find(int id)
    {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : &it->second;
    }

    int coreId(Uint32 windowId) const
    {
        auto it = coreIds_.find(windowId);
        return it == coreIds_.end() ? 0 : it->second;
    }

    void deliver(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_WINDOWEVENT:
            windowEvent(event.window);
            break;
        case SDL_SYSWMEVENT:
            desktopEvent(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const UINT key = virtualKeyFor(event.key.keysym.sym, event.key.keysym.scancode))
                keyEvent(coreId(event.key.windowID), key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION: {
            int x = event.motion.x, y = event.motion.y;
            const int id = coreId(event.motion.windowID);
            if (SdlPicture* window = find(id))
                windowToImage(*window, &x, &y);
            mouseMoved(id, x, y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT)
                break;
            int x = event.button.x, y = event.button.y;
            const int id = coreId(event.button.windowID);
            if (SdlPicture* window = find(id))
                clickToImage(*window, &x, &y);
            mouseButton(id, event.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right,
                        event.type == SDL_MOUSEBUTTONDOWN, x, y);
            break;
        }
        default:
            break; // SDL_QUIT too: each window's close button arrives on its own
        }
    }

    void windowEvent(const SDL_WindowEvent& event)
    {
        const int id = coreId(event.windowID);
        switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusChanged(id, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusChanged(id, false);
            break;
        case SDL_WINDOWEVENT_MOVED:
            if (!settlePlacement(id) && !fullScreenByDesktop(id))
                windowMoved(id, event.data1, event.data2);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested(id);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            mouseLeft(id);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Shown without being moved: placed as asked, or nobody places.
            placing_.erase(id);
            if (SdlPicture* window = find(id))
                refreshPicture(*window);
            break;
        default:
            break;
        }
    }

    // A move of a new window before it is first drawn is the window manager
    // placing it: its frame is known from then on, and a window that did not
    // land where it asked to (the first one, or a frame of another size) is
    // moved there. True when the window was put back where the core has it.
    bool settlePlacement(int id)
    {
        auto placing = placing_.find(id);
        SdlPicture* window = find(id);
        if (placing == placing_.end() || !window)
            return false;
        const SDL_Point wanted = placing->second;
        placing_.erase(placing);
        int top = 0, left = 0;
        if (SDL_GetWindowBordersSize(window->window, &top, &left, nullptr, nullptr) != 0)
            return false;
        frameLeft_ = left;
        frameTop_ = top;
        int x = 0, y = 0;
        SDL_GetWindowPosition(window->window, &x, &y);
        if (x == wanted.x && y == wanted.y)
            return false;
        SDL_SetWindowPosition(window->window, wanted.x, wanted.y);
        return true;
    }

    // A windowed window the desktop shows full screen is not where the
    // player put it: its moves are not the window's.
    bool fullScreenByDesktop(int id)
    {
        auto state = fullScreen_.find(id);
        SdlPicture* window = find(id);
        return state != fullScreen_.end() && window && !state->second.made && desktopShowsFullScreen(window->window);
    }

    // The desktop putting a window into full screen asks for Super Size!;
    // taking a full-screen window out of it (once it was in) asks to leave.
    void desktopEvent(const SDL_Event& event)
    {
        for (auto& [id, state] : fullScreen_) {
            bool full = false;
            SdlPicture* window = find(id);
            if (!window || !desktopFullScreenChanged(event, window->window, &full))
                continue;
            if (full && !state.made)
                fullScreenRequested(id, true);
            else if (!full && state.made && state.shown)
                fullScreenRequested(id, false);
            state.shown = full;
            return;
        }
    }

    void reapViewers()
    {
        bool succeeded;
        std::erase_if(viewers_, [&succeeded](int viewer) { return os::hasEnded(viewer, &succeeded); });
    }

    Uint32 wakeEvent_;
    Uint64 lastReading_ = 0;
    std::map<int, SdlPicture> windows_;
    std::map<Uint32, int> coreIds_;
    // Windowed windows not yet placed by the window manager, and where they go.
    std::map<int, SDL_Point> placing_;
    // Whether each window was made full screen, and whether the desktop has shown it so.
    struct DesktopState {
        bool made;
        bool shown;
    };
    std::map<int, DesktopState> fullScreen_;
    int frameLeft_ = 0;
    int frameTop_ = 0;
    SDL_Cursor* cursor_ = nullptr;
    std::vector<int> viewers_;
};

} // namespace

VideoBackend* sdlVideoBackend()
{
    static SdlVideo backend;
    return &backend;
}

} // namespace wb
