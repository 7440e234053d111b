// Everything the game calls from the platform, in one include.
#pragma once

#include "winbase.h"
#include "wingdi.h"
#include "wintypes.h"
#include "winnt.h"
#include "winuser.h"

// The program's entry point; the layer's own main calls it.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
