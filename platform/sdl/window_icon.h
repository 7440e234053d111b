// The window's icon in every size it comes in: SDL offers the desktop one
// image, which a dock then scales to the size it shows.
#pragma once

#include "video_backend.h"

#include <SDL.h>

namespace wb {

// Sizes largest first.
void showWindowIcon(SDL_Window* window, const IconImage* sizes, int count);

} // namespace wb
