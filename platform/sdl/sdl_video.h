// The real game's windows, input, cursor and message box on SDL2.
#pragma once

#include "video_backend.h"

namespace wb {

// The one SDL video backend, for installVideoBackend; SDL's video must be
// initialised first.
VideoBackend* sdlVideoBackend();

} // namespace wb
