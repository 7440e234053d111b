#include "sdl_picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace wb {
namespace {

bool fullScreen(const SdlPicture& picture)
{
    return SDL_GetWindowFlags(picture.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// A new image size: a window that is not full screen takes it. The surface
// is asked for afterwards, as a new size replaces it.
SDL_Surface* surfaceFor(SdlPicture& picture, int width, int height)
{
    int shownWidth = 0, shownHeight = 0;
    SDL_GetWindowSize(picture.window, &shownWidth, &shownHeight);
    // Asking for the size it has would still wait on the window system.
    if ((shownWidth != width || shownHeight != height) && !fullScreen(picture))
        SDL_SetWindowSize(picture.window, width, height);
    picture.width = width;
    picture.height = height;
    SDL_Surface* target = SDL_GetWindowSurface(picture.window);
    if (!target)
        return nullptr;
    picture.shown =
        fullScreen(picture) ? letterbox(width, height, target->w, target->h) : Placement{0, 0, width, height};
    return target;
}

} // namespace

void chooseFramebuffer()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

void closePicture(SdlPicture& picture)
{
    if (picture.source)
        SDL_FreeSurface(picture.source);
    picture = SdlPicture{};
}

bool pictureSurface(SdlPicture& picture, int width, int height, WindowSurface* surface)
{
    SDL_Surface* target = surfaceFor(picture, width, height);
    if (!target || target->format->format != SDL_PIXELFORMAT_RGB888 || target->pitch % 4 != 0)
        return false;
    *surface = WindowSurface{target->w, target->h, target->pitch / 4, static_cast<uint32_t*>(target->pixels)};
    return true;
}

void showSurfaceRows(SdlPicture& picture, const RowBand* bands, int count)
{
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(picture.window, &width, &height);
    std::vector<SDL_Rect> rects;
    rects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rects.push_back(SDL_Rect{0, bands[i].first, width, bands[i].end - bands[i].first});
    if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(picture.window, rects.data(), static_cast<int>(rects.size()));
}

void presentPicture(SdlPicture& picture, const WindowImage& image)
{
    if (image.width <= 0 || image.height <= 0)
        return;
    SDL_Surface* target = surfaceFor(picture, image.width, image.height);
    if (!target)
        return;
    if (!picture.source || picture.source->pixels != image.pixels || picture.source->w != image.width ||
        picture.source->h != image.height) {
        if (picture.source)
            SDL_FreeSurface(picture.source);
        picture.source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGB888);
        if (!picture.source)
            return;
    }
    if (fullScreen(picture)) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        SDL_Rect shown{picture.shown.x, picture.shown.y, picture.shown.width, picture.shown.height};
        SDL_BlitScaled(picture.source, nullptr, target, &shown);
    } else {
        SDL_BlitSurface(picture.source, nullptr, target, nullptr);
    }
    SDL_UpdateWindowSurface(picture.window);
}

void refreshPicture(SdlPicture& picture)
{
    if (picture.width > 0)
        SDL_UpdateWindowSurface(picture.window);
}

void windowToImage(const SdlPicture& picture, int* x, int* y)
{
    pictureFromWindow(picture.shown, picture.width, picture.height, x, y);
}

void clickToImage(const SdlPicture& picture, int* x, int* y)
{
    windowToImage(picture, x, y);
    if (!fullScreen(picture) || picture.width <= 0 || picture.height <= 0)
        return;
    *x = std::clamp(*x, 0, picture.width - 1);
    *y = std::clamp(*y, 0, picture.height - 1);
}

} // namespace wb
