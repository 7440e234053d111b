/*
 * Puts a finished 32-bit image into an SDL window. It goes by the window's own surface where SDL
 * gives one, else through a renderer and a texture kept in the SdlPicture. Either way the image
 * size and the place it takes in the window are recorded first, and the mouse functions at the end
 * map window points back through that record. Callers hand over a whole image with presentPicture,
 * or draw straight into the surface from pictureSurface and then push the changed rows with
 * showSurfaceRows.
 */
#include "sdl_picture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace wb {
namespace {

bool fullScreen(const SdlPicture& picture)
{
    // The desktop flag contains the plain full-screen bit, so this mask is non-zero for both kinds
    // of full screen.
    return SDL_GetWindowFlags(picture.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// A new image size: a window that is not full screen takes it.
void takeSize(SdlPicture& picture, int width, int height)
{
    int shownWidth = 0, shownHeight = 0;
    SDL_GetWindowSize(picture.window, &shownWidth, &shownHeight);
    // Asking for the size it has would still wait on the window system.
    if ((shownWidth != width || shownHeight != height) && !fullScreen(picture))
        SDL_SetWindowSize(picture.window, width, height);
    // Recorded in full screen too, where the window keeps its size and only the letterbox changes.
    picture.width = width;
    picture.height = height;
}

Placement placementIn(const SdlPicture& picture, int windowWidth, int windowHeight)
{
    return fullScreen(picture) ? letterbox(picture.width, picture.height, windowWidth, windowHeight)
                               : Placement{0, 0, picture.width, picture.height};
}

// The window's surface for an image of that size, asked for after the size
// changes, as a new size replaces it. None where the window shows through
// a renderer.
SDL_Surface* surfaceFor(SdlPicture& picture, int width, int height)
{
    takeSize(picture, width, height);
    // SDL does not let a window use its surface and a renderer together, so once a renderer exists
    // the surface is not asked for again until closePicture.
    if (picture.renderer)
        return nullptr;
    SDL_Surface* target = SDL_GetWindowSurface(picture.window);
    if (!target)
        return nullptr;
    picture.shown = placementIn(picture, target->w, target->h);
    return target;
}

// A window whose pixels the surface does not take is shown through a
// renderer, which converts; the image goes into a texture of its size.
bool rendererFor(SdlPicture& picture)
{
    if (!picture.renderer) {
        // SDL reads this hint when a texture is created, so it has to be set before the first one.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        picture.renderer = SDL_CreateRenderer(picture.window, -1, 0);
        if (!picture.renderer)
            return false;
    }
    int textureWidth = 0, textureHeight = 0;
    if (picture.texture)
        SDL_QueryTexture(picture.texture, nullptr, nullptr, &textureWidth, &textureHeight);
    // A texture cannot change size: going from 640x480 to 800x600 needs a new one.
    if (!picture.texture || textureWidth != picture.width || textureHeight != picture.height) {
        if (picture.texture)
            SDL_DestroyTexture(picture.texture);
        picture.texture = SDL_CreateTexture(picture.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                            picture.width, picture.height);
        if (!picture.texture)
            return false;
    }
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(picture.renderer, &outputWidth, &outputHeight);
    picture.shown = placementIn(picture, outputWidth, outputHeight);
    return true;
}

void render(const SdlPicture& picture)
{
    // The whole target is cleared each time, as the back buffer's content is undefined after a
    // present and the borders would show leftovers.
    SDL_SetRenderDrawColor(picture.renderer, 0, 0, 0, 255);
    SDL_RenderClear(picture.renderer);
    const SDL_Rect shown{picture.shown.x, picture.shown.y, picture.shown.width, picture.shown.height};
    SDL_RenderCopy(picture.renderer, picture.texture, nullptr, &shown);
    SDL_RenderPresent(picture.renderer);
}

void renderImage(SdlPicture& picture, const WindowImage& image)
{
    if (!rendererFor(picture))
        return;
    SDL_UpdateTexture(picture.texture, nullptr, image.pixels, image.width * 4);
    render(picture);
}

} // namespace

// SDL reads the hint when it first makes a window's surface, so this must run before that, and
// after video starts, or the driver is still null.
void chooseFramebuffer()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// Tries the same two ways as presentPicture, surface then renderer, on a hidden window. On false,
// SDL_GetError holds the surface's reason.
bool picturesCanBeShown()
{
    chooseFramebuffer();
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    if (!probe)
        return false;
    bool shown = SDL_GetWindowSurface(probe) != nullptr;
    if (!shown) {
        // What the surface said says more than the renderer's failure would.
        const std::string why = SDL_GetError();
        SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, 0);
        shown = renderer != nullptr;
        if (renderer)
            SDL_DestroyRenderer(renderer);
        SDL_SetError("%s", why.c_str());
    }
    SDL_DestroyWindow(probe);
    return shown;
}

void closePicture(SdlPicture& picture)
{
    if (picture.source)
        SDL_FreeSurface(picture.source);
    // The texture goes before its renderer, because destroying a renderer frees its textures too.
    if (picture.texture)
        SDL_DestroyTexture(picture.texture);
    if (picture.renderer)
        SDL_DestroyRenderer(picture.renderer);
    picture = SdlPicture{};
}

// On false the size has still been taken. On true the surface has the window's size, which in full
// screen can differ from the image's, and its stride counts pixels: a pitch of 2560 bytes gives
// 640.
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
    // A band's end is the row after its last: first 10 and end 14 give four rows from y 10.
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
    if (!target) {
        renderImage(picture, image);
        return;
    }
    // The source wraps the caller's pixels without copying, so new content at the same address
    // needs no new surface; only another address or size does.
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
        // A copy, because SDL_BlitScaled writes the clipped rectangle back into its argument.
        SDL_Rect shown{picture.shown.x, picture.shown.y, picture.shown.width, picture.shown.height};
        SDL_BlitScaled(picture.source, nullptr, target, &shown);
    } else {
        SDL_BlitSurface(picture.source, nullptr, target, nullptr);
    }
    SDL_UpdateWindowSurface(picture.window);
}

// Shows the last picture again without needing the image: the texture or the surface still holds
// it. Before any picture the width is 0 and nothing happens.
void refreshPicture(SdlPicture& picture)
{
    if (picture.texture)
        render(picture);
    else if (picture.width > 0)
        SDL_UpdateWindowSurface(picture.window);
}

void windowToImage(const SdlPicture& picture, int* x, int* y)
{
    pictureFromWindow(picture.shown, picture.width, picture.height, x, y);
}

void clickToImage(const SdlPicture& picture, int* x, int* y)
{
    windowToImage(picture, x, y);
    // The size check also keeps std::clamp valid, since a width of 0 would give an upper bound of
    // -1. With a width of 640, a click at -20 in the border becomes 0 and one at 700 becomes 639;
    // in a window, points outside stay outside.
    if (!fullScreen(picture) || picture.width <= 0 || picture.height <= 0)
        return;
    *x = std::clamp(*x, 0, picture.width - 1);
    *y = std::clamp(*y, 0, picture.height - 1);
}

} // namespace wb
