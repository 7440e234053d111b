// Test controls of the user interface, beside the calls the game makes: a
// fresh run, and the windows and menus as a backend or a test reaches them
// by the backend's window id.
#pragma once

#include <windows.h>

namespace wb {

// Forgets every window, class, menu, cursor and queued message without
// sending any message, for a fresh run.
void resetUserInterface();
// The window the backend knows as `windowId`, or null.
HWND windowOfId(int windowId);
// Where a player clicks, in the window's image, to choose the command: the
// title of its popup, and the item once that popup is open. False when the
// window has no menu or the menu no such item.
bool menuCommandPoints(int windowId, UINT commandId, POINT* title, POINT* item);

} // namespace wb
