// Start-up: the start values, the image paged in, the settings, the display
// and the intro.
#pragma once

#include <windows.h>

BOOL initApplication(HINSTANCE instance);
