// Moving and sizing a window record, telling its window procedure.
#pragma once

#include "user_state.h"

namespace wb::user {

// The outer corner moves there; the window procedure gets WM_MOVE.
void moveWindowTo(Window& window, int x, int y);
// Outer size; the client area's pixels start black.
void resizeWindow(Window& window, int width, int height);

} // namespace wb::user
