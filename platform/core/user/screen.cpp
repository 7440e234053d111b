// Where DirectDraw's primary surface meets the window: the client area's
// pixels, and the window's image that the backend shows.
#include "screen.h"

#include "menu_tracking.h"
#include "user_state.h"
#include "video_backend.h"
#include "window_changes.h"

#include <algorithm>

namespace wb::user {
namespace {

size_t imageSize(const Window& window, int top)
{
    return static_cast<size_t>(window.clientWidth) * static_cast<size_t>(top + window.clientHeight);
}

} // namespace

void sizeImage(Window& window)
{
    window.imageTop = menuBarHeightOf(window);
    window.image.assign(imageSize(window, window.imageTop), 0);
    window.drawnBar = DrawnBar{};
}

uint32_t* clientPixels(Window& window)
{
    // A menu bar that came or went since the layout moves the client rows.
    const int top = menuBarHeightOf(window);
    if (top != window.imageTop) {
        std::vector<uint32_t> moved(imageSize(window, top), 0);
        const auto client = window.image.begin() + static_cast<ptrdiff_t>(window.imageTop) * window.clientWidth;
        std::copy(client, window.image.end(), moved.begin() + static_cast<ptrdiff_t>(top) * window.clientWidth);
        window.image.swap(moved);
        window.imageTop = top;
        window.drawnBar = DrawnBar{};
    }
    return window.image.data() + static_cast<ptrdiff_t>(top) * window.clientWidth;
}

void presentImage(Window& window)
{
    clientPixels(window);
    drawMenuBar(window);
    const uint32_t* shown = window.image.data();
    // The popup lies over the client picture only in what is shown.
    if (popupShown(window)) {
        window.withPopup.assign(window.image.begin(), window.image.end());
        drawOpenPopup(window, window.withPopup.data());
        shown = window.withPopup.data();
    }
    const int height = window.imageTop + window.clientHeight;
    videoBackend().presentWindow(window.id, WindowImage{window.clientWidth, height, shown});
}

} // namespace wb::user

namespace wb {

using namespace user;

bool windowClientArea(HWND handle, ClientArea* area)
{
    Window* window = findWindow(handle);
    if (!window || !area)
        return false;
    area->width = window->clientWidth;
    area->height = window->clientHeight;
    area->pixels = clientPixels(*window);
    area->origin = clientOrigin(*window);
    return true;
}

void windowClientChanged(HWND handle)
{
    Window* window = findWindow(handle);
    if (window && window->visible)
        presentImage(*window);
}

void setDisplayMode(HWND handle, int width, int height, int)
{
    State& records = state();
    records.displayWidth = std::max(width, 0);
    records.displayHeight = std::max(height, 0);
    // The full-screen window covers the new screen; the backend scales it.
    Window* window = findWindow(handle);
    if (window && window->fullScreen && width > 0 && height > 0) {
        resizeWindow(*window, width, height);
    }
}

} // namespace wb
