// How a window's image reaches the screen. With a GPU, a renderer and a
// streaming texture whose logical size is the image's (SDL then also hands
// back mouse positions in the image's pixels). Without one, SDL's renderers
// run on Mesa's software GL, which costs several times the processor time of
// copying the image straight into the window's surface: that is done then.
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
    SDL_Rect shown{};              // where the image lies in the window
};

// Asked once, before the first window: is there a real GPU to render with?
bool gpuRenders();

bool openPicture(SdlPicture& picture, bool useGpu);
void closePicture(SdlPicture& picture);
void presentPicture(SdlPicture& picture, const WindowImage& image);
// The window was uncovered: show the last picture again.
void refreshPicture(SdlPicture& picture);
// A mouse position in the window as a position in the image.
void windowToImage(const SdlPicture& picture, int* x, int* y);

} // namespace wb
