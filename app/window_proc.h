// The window procedure: menu commands, keys, characters and mouse buttons;
// the commands' ids are in res/resource_ids.h.
#pragma once

#include <windows.h>

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
