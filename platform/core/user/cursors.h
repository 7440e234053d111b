// Cursor and icon records, and which cursor is shown.
#pragma once

#include "user_state.h"

namespace wb::user {

const Cursor* findCursor(HCURSOR cursor);
const Cursor* findIcon(HICON icon);
// Over the client area the class cursor shows; over the menu the arrow.
void showClassCursor(const Window& window);
void showArrow();

} // namespace wb::user
