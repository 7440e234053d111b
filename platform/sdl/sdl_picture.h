// How a window's image reaches the screen: through the window's own
// surface, X11's shared-memory framebuffer. The core draws into it
// directly when it can (the image's size, or a whole enlargement on the
// full screen); otherwise the image is copied in here, scaled with its
// shape kept on the full screen. A renderer only where the display's
// pixels are of a kind that SDL's surface does not take (30-bit deep
// colour): on a machine without a GPU SDL's renderers run on a software
// GL, several times dearer.
#pragma once

#include "gfx/letterbox.h"
#include "video_backend.h"

#include <SDL.h>

namespace wb {

struct SdlPicture {
    SDL_Window* window = nullptr;
    SDL_Surface* source = nullptr; // wraps the image's pixels for a copy
    SDL_Renderer* renderer = nullptr; // where the window has no surface
    SDL_Texture* texture = nullptr;   // the image, for the renderer
    int width = 0;                 // of the image
    int height = 0;
    Placement shown; // where the image lies in the window
};

// Before the first window: pictures go to X11's own shared-memory
// framebuffer rather than through GL.
void chooseFramebuffer();
// Whether this display can be shown pictures at all, by the window's
// surface or a renderer; if not, what SDL said is in SDL_GetError.
bool picturesCanBeShown();

void closePicture(SdlPicture& picture);
bool pictureSurface(SdlPicture& picture, int width, int height, WindowSurface* surface);
void showSurfaceRows(SdlPicture& picture, const RowBand* bands, int count);
void presentPicture(SdlPicture& picture, const WindowImage& image);
// The window was uncovered: show the last picture again.
void refreshPicture(SdlPicture& picture);
// A mouse position in the window as a position in the image.
void windowToImage(const SdlPicture& picture, int* x, int* y);
// A click's position in the image: one on a full screen's bars lands on the
// nearest edge of the picture, as on a display of the picture's own size
// the whole screen is the picture.
void clickToImage(const SdlPicture& picture, int* x, int* y);

} // namespace wb
