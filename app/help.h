// The Help menu's document: "Woolblast.html" beside the game.
#pragma once

#include <windows.h>

// HELP_FINDER, HELP_HELPONHELP or HELP_QUIT, as for WinHelpA.
void showHelp(HWND window, UINT command);
