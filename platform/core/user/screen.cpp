// Where DirectDraw's primary surface meets the window: the client area's
// pixels, and the window's image that the backend shows.
#include "screen.h"

#include "menu_tracking.h"
#include "user_state.h"
#include "video_backend.h"
#include "window_changes.h"

#include <algorithm>

namespace wb::user {

void presentImage(Window& window)
{
    const int top = menuBarHeightOf(window);
    const int width = window.clientWidth;
    const int height = top + window.clientHeight;
    window.image.resize(static_cast<size_t>(width) * height);
    std::copy(window.client.begin(), window.client.end(), window.image.begin() + static_cast<ptrdiff_t>(top) * width);
    drawMenus(window);
    videoBackend().presentWindow(window.id, WindowImage{width, height, window.image.data()});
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
    area->pixels = window->client.data();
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
