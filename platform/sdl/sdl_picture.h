// How a window's image reaches the screen. A window shown at its image's
// size gets the image copied straight into its surface: the cheapest way
// there is. A full-screen window scales the image: with a GPU, a renderer
// and a streaming texture whose logical size is the image's (SDL then also
// hands back mouse positions in the image's pixels); without one, SDL's
// renderers would run on Mesa's software GL, which costs several times the
// processor time of scaling straight into the window's surface.
#pragma once

#include "video_backend.h"

#include <SDL.h>

namespace wb {

struct SdlPicture {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr; // null when drawing straight to the surface
    SDL_Texture* texture = nullptr;
    SDL_Surface* source = nullptr; // the image's pixels, for drawing straight
    int width = 0;                 // of the image
    int height = 0;
    SDL_Rect shown{}; // where the image lies in the window
};

// Before the first window: pictures go to X11's own shared-memory
// framebuffer rather than through GL.
void chooseFramebuffer();

bool openPicture(SdlPicture& picture, bool fullScreen);
void closePicture(SdlPicture& picture);
void presentPicture(SdlPicture& picture, const WindowImage& image);
// The window was uncovered: show the last picture again.
void refreshPicture(SdlPicture& picture);
// A mouse position in the window as a position in the image.
void windowToImage(const SdlPicture& picture, int* x, int* y);

} // namespace wb
