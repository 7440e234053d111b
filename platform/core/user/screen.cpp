// Where DirectDraw's primary surface meets the window: the client area's
// pixels, and the window's image that the backend shows.
#include "screen.h"

#include "gfx/letterbox.h"
#include "menu_tracking.h"
#include "user_state.h"
#include "video_backend.h"
#include "window_changes.h"

#include <algorithm>

namespace wb::user {
namespace {

int imageHeight(const Window& window, int top)
{
    return top + window.clientHeight;
}

size_t imageSize(const Window& window, int top)
{
    return static_cast<size_t>(window.clientWidth) * static_cast<size_t>(imageHeight(window, top));
}

void useOwnImage(Window& window)
{
    window.pixels = window.image.data();
    window.onSurface = false;
}

// Brings the image from the surface into the window's own memory; the
// surface is still the one last given.
void leaveSurface(Window& window)
{
    if (!window.onSurface)
        return;
    window.image.assign(window.pixels, window.pixels + imageSize(window, window.imageTop));
    useOwnImage(window);
}

// The surface went away with what it showed: the image starts black again.
void surfaceLost(Window& window, uint32_t* replacement)
{
    const size_t size = imageSize(window, window.imageTop);
    if (replacement)
        std::fill_n(replacement, size, 0u);
    else
        window.image.assign(size, 0);
    window.drawnBar = DrawnBar{};
    ++window.resets;
}

// Moves the image onto the backend's surface for the window when it has one
// of the image's size. An open popup lies over a copy of the image, and a
// full-screen image is enlarged onto the screen, so those stay in the
// window's own memory.
void attach(Window& window)
{
    const int height = imageHeight(window, window.imageTop);
    if (window.fullScreen || popupShown(window) || window.clientWidth <= 0 || height <= 0) {
        leaveSurface(window);
        return;
    }
    WindowSurface surface;
    const bool fits = videoBackend().windowSurface(window.id, window.clientWidth, height, &surface) &&
                      surface.width == window.clientWidth && surface.height == height &&
                      surface.pitch == window.clientWidth && surface.pixels;
    if (!fits) {
        if (window.onSurface) {
            surfaceLost(window, nullptr);
            useOwnImage(window);
            imageChanged(window, 0, height);
        }
        return;
    }
    if (window.onSurface && surface.pixels == window.pixels)
        return;
    if (window.onSurface)
        surfaceLost(window, surface.pixels);
    else
        std::copy(window.image.begin(), window.image.end(), surface.pixels);
    std::vector<uint32_t>().swap(window.image);
    window.pixels = surface.pixels;
    window.onSurface = true;
    imageChanged(window, 0, height);
}

void forgetChanges(Window& window)
{
    std::fill(window.changedRows.begin(), window.changedRows.end(), 0);
}

// The changed rows as bands, `scale` surface rows an image row from `top`;
// short gaps are shown too, as each band is one request to the window system.
std::vector<RowBand> changedBands(const Window& window, int top, int scale)
{
    constexpr int joinedGap = 8;
    std::vector<RowBand> bands;
    const int height = static_cast<int>(window.changedRows.size());
    for (int y = 0; y < height; ++y) {
        if (!window.changedRows[y])
            continue;
        const int first = top + y * scale;
        if (!bands.empty() && first - bands.back().end <= joinedGap * scale)
            bands.back().end = first + scale;
        else
            bands.push_back(RowBand{first, first + scale});
    }
    return bands;
}

void showChangedRows(Window& window)
{
    const std::vector<RowBand> bands = changedBands(window, 0, 1);
    forgetChanges(window);
    videoBackend().showWindowSurface(window.id, bands.data(), static_cast<int>(bands.size()));
}

// The screen surface a full-screen image is enlarged into by a whole
// factor, and where; false when there is none or the fit is not whole.
bool enlargement(Window& window, WindowSurface* surface, Placement* shown, int* scale)
{
    const int width = window.clientWidth, height = imageHeight(window, window.imageTop);
    if (!videoBackend().windowSurface(window.id, width, height, surface) || !surface->pixels)
        return false;
    *shown = letterbox(width, height, surface->width, surface->height);
    *scale = wholeScale(*shown, width, height);
    return *scale && surface->pitch >= surface->width;
}

bool sameSurface(const WindowSurface& a, const WindowSurface& b)
{
    return a.pixels == b.pixels && a.width == b.width && a.height == b.height && a.pitch == b.pitch;
}

// A full-screen image enlarged by a whole factor straight into the screen's
// surface, only its changed rows; false when the backend has no surface or
// the fit is not whole (the backend then scales a copy).
bool showEnlarged(Window& window)
{
    WindowSurface surface;
    Placement shown;
    int scale = 0;
    if (!enlargement(window, &surface, &shown, &scale))
        return false;
    const int width = window.clientWidth, height = imageHeight(window, window.imageTop);
    const bool fresh = !sameSurface(surface, window.enlarged);
    if (fresh) {
        fillBars(surface.pixels, surface.width, surface.height, surface.pitch, shown);
        imageChanged(window, 0, height);
        window.enlarged = surface;
    }
    // Rows their writer doubled already are only shown.
    for (int y = 0; y < height;) {
        int end = y;
        while (end < height && window.changedRows[end] == rowDrawn)
            ++end;
        enlargeRows(window.pixels, width, y, end, scale, shown, surface.pixels, surface.pitch);
        y = end + 1;
    }
    std::vector<RowBand> bands = changedBands(window, shown.y, scale);
    if (fresh)
        bands.assign(1, RowBand{0, surface.height});
    forgetChanges(window);
    videoBackend().showWindowSurface(window.id, bands.data(), static_cast<int>(bands.size()));
    return true;
}

} // namespace

void imageChanged(Window& window, int first, int end)
{
    first = std::max(first, 0);
    end = std::min(end, static_cast<int>(window.changedRows.size()));
    if (first < end)
        std::fill(window.changedRows.begin() + first, window.changedRows.begin() + end, 1);
}

void sizeImage(Window& window)
{
    window.imageTop = menuBarHeightOf(window);
    // A surface given before may be gone once the backend is asked again.
    // A fresh vector, not assign: a full-screen window made at the screen's
    // size and then sized to the display mode would keep the larger memory.
    window.image = std::vector<uint32_t>(imageSize(window, window.imageTop), 0);
    useOwnImage(window);
    ++window.resets;
    window.changedRows.assign(static_cast<size_t>(imageHeight(window, window.imageTop)), 1);
    window.drawnBar = DrawnBar{};
    window.enlarged = WindowSurface{};
}

uint32_t* clientPixels(Window& window)
{
    // A menu bar that came or went since the layout moves the client rows.
    const int top = menuBarHeightOf(window);
    if (top != window.imageTop) {
        leaveSurface(window);
        std::vector<uint32_t> moved(imageSize(window, top), 0);
        const auto client = window.image.begin() + static_cast<ptrdiff_t>(window.imageTop) * window.clientWidth;
        std::copy(client, window.image.end(), moved.begin() + static_cast<ptrdiff_t>(top) * window.clientWidth);
        window.image.swap(moved);
        useOwnImage(window);
        window.imageTop = top;
        ++window.resets;
        window.changedRows.assign(static_cast<size_t>(imageHeight(window, top)), 1);
        window.drawnBar = DrawnBar{};
    }
    // On the backend's surface, the pixels stay until the backend is next
    // asked for it, which presenting does once a frame.
    if (!window.onSurface)
        attach(window);
    return window.pixels + static_cast<ptrdiff_t>(top) * window.clientWidth;
}

void presentImage(Window& window)
{
    clientPixels(window);
    if (window.onSurface)
        attach(window);
    drawMenuBar(window);
    if (window.onSurface) {
        showChangedRows(window);
        return;
    }
    if (window.fullScreen && showEnlarged(window))
        return;
    window.enlarged = WindowSurface{};
    const uint32_t* shown = window.pixels;
    // The popup lies over the client picture only in what is shown.
    if (popupShown(window)) {
        window.withPopup.assign(window.image.begin(), window.image.end());
        drawOpenPopup(window, window.withPopup.data());
        shown = window.withPopup.data();
    }
    forgetChanges(window);
    const int height = window.imageTop + window.clientHeight;
    videoBackend().presentWindow(window.id, WindowImage{window.clientWidth, height, shown});
}

} // namespace wb::user

namespace wb::user {
namespace {

bool clientAreaOf(HWND handle, ClientArea* area)
{
    Window* window = findWindow(handle);
    if (!window || !area)
        return false;
    area->width = window->clientWidth;
    area->height = window->clientHeight;
    area->pixels = clientPixels(*window);
    area->changedRows = window->changedRows.data() + window->imageTop;
    area->origin = clientOrigin(*window);
    area->resets = window->resets;
    return true;
}

bool doubledRowsOf(HWND handle, DoubledRows* rows)
{
    Window* window = findWindow(handle);
    if (!window || !rows || !window->visible || !window->fullScreen || window->onSurface)
        return false;
    WindowSurface surface;
    Placement shown;
    int scale = 0;
    if (!enlargement(*window, &surface, &shown, &scale) || scale != 2 || !sameSurface(surface, window->enlarged))
        return false;
    rows->top = surface.pixels + static_cast<ptrdiff_t>(shown.y + 2 * window->imageTop) * surface.pitch + shown.x;
    rows->pitch = surface.pitch;
    return true;
}

void clientChangedOf(HWND handle)
{
    Window* window = findWindow(handle);
    if (window && window->visible)
        presentImage(*window);
}

void displayModeSet(HWND handle, int width, int height, int)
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

} // namespace

void offerWindowScreen()
{
    installWindowScreen({clientAreaOf, doubledRowsOf, clientChangedOf, displayModeSet});
}

} // namespace wb::user
