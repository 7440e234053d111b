// Everything the game calls from the platform, in one include.
#pragma once

#include "wintypes.h"
#include "winbase.h"
#include "winuser.h"
#include "wingdi.h"

// The program's entry point; the layer's own main calls it.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
