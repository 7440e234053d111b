// Start-up: the start values, the image paged in, the settings, the display
// and the intro.
#pragma once

#include <windows.h>

// The command line may ask for a display size for this run only.
BOOL initApplication(HINSTANCE instance, const char* commandLine);
