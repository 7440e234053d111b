// The menu bar in use: which popup is open, which item is highlighted, and
// the keys and clicks that the menu takes before the game sees them.
#pragma once

#include "input.h"
#include "user_state.h"

namespace wb::user {

bool menuOpen(const Window& window);
void closeMenuOf(Window& window);
// Each returns true when the menu took the event; the game never sees it.
bool menuTakesKey(Window& window, UINT virtualKey, bool down);
bool menuTakesMouseMove(Window& window, int x, int y);
bool menuTakesButton(Window& window, MouseButton button, bool down, int x, int y);
// The menu changed (check marks, grayed items): its picture is out of date.
void menuChanged(HMENU menu);

// What is open: the highlighted title (-1 when closed), whether its popup is
// open, and the highlighted item (-1 for none).
struct MenuView {
    int title = -1;
    bool popupOpen = false;
    int item = -1;
};
MenuView menuView(const Window& window);

// Where a player clicks to choose the command, in the window's image: the
// title of its popup, and the item once that popup is open.
bool menuCommandPoints(Window& window, UINT commandId, POINT* title, POINT* item);

// Draws the menu bar into the top rows of the window's image, unless they
// show it already.
void drawMenuBar(Window& window);
// True while a popup of the window's menu bar is open.
bool popupShown(const Window& window);
// Draws the open popup over a picture laid out as the window's image.
void drawOpenPopup(const Window& window, uint32_t* pixels);

} // namespace wb::user
