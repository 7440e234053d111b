// The game's windows, input, cursor and message box on the page: each window
// a canvas, the browser's events as input, the game's waits as the page's
// (site/page.js holds the page's side).
#pragma once

#include "video_backend.h"

namespace wb {

// The one web video backend, for installVideoBackend.
VideoBackend* webVideoBackend();

} // namespace wb
