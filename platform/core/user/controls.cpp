/*
 * Gives tests entry points keyed by the backend's window id; each lookup goes through the window
 * records, and an unknown id yields null or false.
 */
#include "controls.h"

#include "menu_tracking.h"
#include "user_state.h"

namespace wb {

void resetUserInterface()
{
    user::resetState();
}

HWND windowOfId(int windowId)
{
    const user::Window* window = user::findWindowById(windowId);
    return window ? window->handle : nullptr;
}

bool menuCommandPoints(int windowId, UINT commandId, POINT* title, POINT* item)
{
    user::Window* window = user::findWindowById(windowId);
    return window && user::menuCommandPoints(*window, commandId, title, item);
}

} // namespace wb
