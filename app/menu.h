// The menu's check marks and enabled states, brought up to date after every
// change that the menu shows.
#pragma once

#include <windows.h>

// Null means the menu of mainWindow; a window without a menu is left alone.
void updateMenu(HMENU menu);
void setMenuItemEnabled(HMENU menu, UINT commandId, bool enabled);
