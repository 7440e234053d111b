// Each core window is an SDL window with a renderer and a streaming texture
// of the window's image. The renderer's logical size is the image's, so a
// full-screen window shows it scaled with its shape kept and black bars, and
// SDL hands mouse positions back in the image's pixels.
#include "sdl_video.h"

#include "input.h"
#include "sdl_keys.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace wb {
namespace {

struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
};

// Mesa's software GL (as under Xvfb or without a GPU driver) costs several
// times the processor time of SDL's own software renderer drawing straight
// to the X server; the accelerated renderers are kept for real GPUs.
void preferSoftwareRendererWithoutGpu()
{
    constexpr unsigned kGlRenderer = 0x1F01;
    bool software = true;
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_GLContext context = probe ? SDL_GL_CreateContext(probe) : nullptr;
    if (context) {
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
        software = !name || std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                   std::strstr(name, "Software Rasterizer");
        SDL_GL_DeleteContext(context);
    }
    if (probe)
        SDL_DestroyWindow(probe);
    if (software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
}

class SdlVideo final : public VideoBackend {
  public:
    SdlVideo() : wakeEvent_(SDL_RegisterEvents(1)) { preferSoftwareRendererWithoutGpu(); }

    uint32_t milliseconds() override { return static_cast<uint32_t>(SDL_GetTicks64()); }
    int64_t calendarSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }

    void pumpEvents() override
    {
        reapViewers();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            deliver(event);
    }

    void waitEvents(uint32_t timeoutMs) override
    {
        // A null event leaves what arrives in the queue for pumpEvents.
        if (timeoutMs == INFINITE)
            SDL_WaitEvent(nullptr);
        else
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint32_t>(timeoutMs, INT32_MAX)));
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
        SdlWindow shown;
        shown.window = SDL_CreateWindow(spec.title, spec.x, spec.y, spec.width, spec.height, flags);
        if (!shown.window)
            return false;
        shown.renderer = SDL_CreateRenderer(shown.window, -1, 0);
        if (!shown.renderer) {
            SDL_DestroyWindow(shown.window);
            return false;
        }
        SDL_SetRenderDrawColor(shown.renderer, 0, 0, 0, 255);
        windows_[id] = shown;
        coreIds_[SDL_GetWindowID(shown.window)] = id;
        return true;
    }

    void closeWindow(int id) override
    {
        auto it = windows_.find(id);
        if (it == windows_.end())
            return;
        coreIds_.erase(SDL_GetWindowID(it->second.window));
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        SDL_DestroyRenderer(it->second.renderer);
        SDL_DestroyWindow(it->second.window);
        windows_.erase(it);
    }

    void showWindow(int id, bool shown) override
    {
        if (SdlWindow* window = find(id))
            (shown ? SDL_ShowWindow : SDL_HideWindow)(window->window);
    }

    void moveWindow(int id, int x, int y) override
    {
        if (SdlWindow* window = find(id))
            SDL_SetWindowPosition(window->window, x, y);
    }

    void raiseWindow(int id) override
    {
        if (SdlWindow* window = find(id))
            SDL_RaiseWindow(window->window);
    }

    void windowPosition(int id, int* x, int* y) override
    {
        if (SdlWindow* window = find(id))
            SDL_GetWindowPosition(window->window, x, y);
    }

    void presentWindow(int id, const WindowImage& image) override
    {
        SdlWindow* window = find(id);
        if (!window || image.width <= 0 || image.height <= 0)
            return;
        if (!fitTexture(*window, image.width, image.height))
            return;
        SDL_UpdateTexture(window->texture, nullptr, image.pixels, image.width * 4);
        show(*window);
    }

    void setWindowIcon(int id, const uint32_t* argb, int width, int height) override
    {
        SdlWindow* window = find(id);
        if (!window)
            return;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32,
                                                                  width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!surface)
            return;
        SDL_SetWindowIcon(window->window, surface);
        SDL_FreeSurface(surface);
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

    void messageBox(const char* title, const char* text) override
    {
        // The box may fail where the X server has no core fonts; the
        // terminal always has the message.
        std::fprintf(stderr, "%s: %s\n", title, text);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title, text, nullptr);
    }

    bool openDocument(const char* path) override
    {
        char program[] = "xdg-open";
        std::vector<char> argument(path, path + std::strlen(path) + 1);
        char* argv[] = {program, argument.data(), nullptr};
        pid_t viewer;
        if (posix_spawnp(&viewer, program, nullptr, nullptr, argv, environ) != 0)
            return false;
        viewers_.push_back(viewer);
        return true;
    }

    void closeDocuments() override
    {
        // Only viewers not yet reaped are signalled, so no pid is reused.
        for (pid_t viewer : viewers_)
            kill(viewer, SIGTERM);
        reapViewers();
    }

  private:
    SdlWindow* find(int id)
    {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : &it->second;
    }

    int coreId(Uint32 windowId) const
    {
        auto it = coreIds_.find(windowId);
        return it == coreIds_.end() ? 0 : it->second;
    }

    bool fitTexture(SdlWindow& window, int width, int height)
    {
        if (window.texture && window.textureWidth == width && window.textureHeight == height)
            return true;
        if (window.texture)
            SDL_DestroyTexture(window.texture);
        // Sharp pixels when the picture is scaled to the screen.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        window.texture =
            SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        window.textureWidth = window.texture ? width : 0;
        window.textureHeight = window.texture ? height : 0;
        if (!window.texture)
            return false;
        SDL_SetTextureBlendMode(window.texture, SDL_BLENDMODE_NONE);
        SDL_RenderSetLogicalSize(window.renderer, width, height);
        if (!(SDL_GetWindowFlags(window.window) & SDL_WINDOW_FULLSCREEN_DESKTOP))
            SDL_SetWindowSize(window.window, width, height);
        return true;
    }

    void show(SdlWindow& window)
    {
        // Only a full-screen window has bars around the picture to clear.
        if (SDL_GetWindowFlags(window.window) & SDL_WINDOW_FULLSCREEN_DESKTOP)
            SDL_RenderClear(window.renderer);
        SDL_RenderCopy(window.renderer, window.texture, nullptr, nullptr);
        SDL_RenderPresent(window.renderer);
    }

    void deliver(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_WINDOWEVENT:
            windowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const UINT key = virtualKeyFor(event.key.keysym.sym, event.key.keysym.scancode))
                keyEvent(coreId(event.key.windowID), key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            mouseMoved(coreId(event.motion.windowID), event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT)
                mouseButton(coreId(event.button.windowID),
                            event.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right,
                            event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
            break;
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
            windowMoved(id, event.data1, event.data2);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested(id);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            mouseLeft(id);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            if (SdlWindow* window = find(id); window && window->texture)
                show(*window);
            break;
        default:
            break;
        }
    }

    void reapViewers()
    {
        std::erase_if(viewers_, [](pid_t viewer) { return waitpid(viewer, nullptr, WNOHANG) != 0; });
    }

    Uint32 wakeEvent_;
    std::map<int, SdlWindow> windows_;
    std::map<Uint32, int> coreIds_;
    SDL_Cursor* cursor_ = nullptr;
    std::vector<pid_t> viewers_;
};

} // namespace

VideoBackend* sdlVideoBackend()
{
    static SdlVideo backend;
    return &backend;
}

} // namespace wb
