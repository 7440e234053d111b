#include "sdl_picture.h"

#include <cstring>

namespace wb {
namespace {

bool fullScreen(const SdlPicture& picture)
{
    return SDL_GetWindowFlags(picture.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// The image scaled to the window with its shape kept, centred.
SDL_Rect letterbox(int imageWidth, int imageHeight, int windowWidth, int windowHeight)
{
    SDL_Rect rect{0, 0, windowWidth, windowHeight};
    if (static_cast<long>(windowWidth) * imageHeight > static_cast<long>(windowHeight) * imageWidth)
        rect.w = static_cast<int>(static_cast<long>(windowHeight) * imageWidth / imageHeight);
    else
        rect.h = static_cast<int>(static_cast<long>(windowWidth) * imageHeight / imageWidth);
    rect.x = (windowWidth - rect.w) / 2;
    rect.y = (windowHeight - rect.h) / 2;
    return rect;
}

// A new image size: the texture or the source surface follows, and a
// window that is not full screen takes the image's size.
bool fit(SdlPicture& picture, const WindowImage& image)
{
    const bool sameSize = picture.width == image.width && picture.height == image.height;
    if (picture.renderer) {
        if (picture.texture && sameSize)
            return true;
        if (picture.texture)
            SDL_DestroyTexture(picture.texture);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        picture.texture = SDL_CreateTexture(picture.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                            image.width, image.height);
        if (!picture.texture)
            return false;
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
        SDL_RenderSetLogicalSize(picture.renderer, image.width, image.height);
    } else {
        if (picture.source && sameSize && picture.source->pixels == image.pixels)
            return true;
        if (picture.source)
            SDL_FreeSurface(picture.source);
        picture.source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGB888);
        if (!picture.source)
            return false;
    }
    if (!sameSize && !fullScreen(picture))
        SDL_SetWindowSize(picture.window, image.width, image.height);
    picture.width = image.width;
    picture.height = image.height;
    return true;
}

void fillBars(SDL_Surface* target, const SDL_Rect& shown)
{
    const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
    const SDL_Rect bars[] = {
        {0, 0, target->w, shown.y},
        {0, shown.y + shown.h, target->w, target->h - shown.y - shown.h},
        {0, shown.y, shown.x, shown.h},
        {shown.x + shown.w, shown.y, target->w - shown.x - shown.w, shown.h},
    };
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0)
            SDL_FillRect(target, &bar, black);
}

void drawStraight(SdlPicture& picture, SDL_Surface* target)
{
    if (fullScreen(picture)) {
        picture.shown = letterbox(picture.width, picture.height, target->w, target->h);
        fillBars(target, picture.shown);
        SDL_BlitScaled(picture.source, nullptr, target, &picture.shown);
    } else {
        picture.shown = SDL_Rect{0, 0, picture.width, picture.height};
        SDL_BlitSurface(picture.source, nullptr, target, nullptr);
    }
    SDL_UpdateWindowSurface(picture.window);
}

void render(SdlPicture& picture)
{
    // Only a full-screen window has bars around the picture to clear.
    if (fullScreen(picture))
        SDL_RenderClear(picture.renderer);
    SDL_RenderCopy(picture.renderer, picture.texture, nullptr, nullptr);
    SDL_RenderPresent(picture.renderer);
}

// Asked once, when the first full-screen window opens: the probe costs a
// GL context.
bool gpuRenders()
{
    static int answer = -1;
    if (answer >= 0)
        return answer != 0;
    constexpr unsigned kGlRenderer = 0x1F01;
    bool gpu = false;
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_GLContext context = probe ? SDL_GL_CreateContext(probe) : nullptr;
    if (context) {
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
        gpu = name && !std::strstr(name, "llvmpipe") && !std::strstr(name, "softpipe") &&
              !std::strstr(name, "Software Rasterizer");
        SDL_GL_DeleteContext(context);
    }
    if (probe)
        SDL_DestroyWindow(probe);
    answer = gpu ? 1 : 0;
    return gpu;
}

bool useRenderer(SdlPicture& picture)
{
    picture.renderer = SDL_CreateRenderer(picture.window, -1, 0);
    if (!picture.renderer)
        return false;
    SDL_SetRenderDrawColor(picture.renderer, 0, 0, 0, 255);
    return true;
}

} // namespace

void chooseFramebuffer()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool openPicture(SdlPicture& picture, bool fullScreen)
{
    if (!fullScreen || !gpuRenders())
        return true;
    return useRenderer(picture);
}

void closePicture(SdlPicture& picture)
{
    if (picture.texture)
        SDL_DestroyTexture(picture.texture);
    if (picture.renderer)
        SDL_DestroyRenderer(picture.renderer);
    if (picture.source)
        SDL_FreeSurface(picture.source);
    picture = SdlPicture{};
}

void presentPicture(SdlPicture& picture, const WindowImage& image)
{
    if (image.width <= 0 || image.height <= 0 || !fit(picture, image))
        return;
    if (!picture.renderer) {
        // A desktop without a framebuffer of its own for windows gets a renderer.
        if (SDL_Surface* target = SDL_GetWindowSurface(picture.window)) {
            drawStraight(picture, target);
            return;
        }
        if (!useRenderer(picture) || !fit(picture, image))
            return;
    }
    SDL_UpdateTexture(picture.texture, nullptr, image.pixels, image.width * 4);
    render(picture);
}

void refreshPicture(SdlPicture& picture)
{
    if (picture.texture)
        render(picture);
    else if (picture.source)
        SDL_UpdateWindowSurface(picture.window);
}

void windowToImage(const SdlPicture& picture, int* x, int* y)
{
    // The renderer's logical size already maps positions into the image.
    if (picture.renderer || picture.shown.w <= 0 || picture.shown.h <= 0)
        return;
    // Rounded down, so a point on the bars stays outside the image.
    const auto scale = [](int at, int start, int imageSize, int shownSize) {
        const long scaled = (static_cast<long>(at) - start) * imageSize;
        return static_cast<int>(scaled >= 0 ? scaled / shownSize : (scaled - shownSize + 1) / shownSize);
    };
    *x = scale(*x, picture.shown.x, picture.width, picture.shown.w);
    *y = scale(*y, picture.shown.y, picture.height, picture.shown.h);
}

} // namespace wb
