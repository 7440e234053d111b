// The window and the DirectDraw and DirectSound objects in the four display
// sizes.
#pragma once

#include "state/size_modes.h"

bool createDisplay(SizeMode newSizeMode);
bool initDirectSound();
void changeSizeMode(SizeMode newSizeMode);
// The full-screen size, or back from it to the last windowed size.
void toggleFullScreen();
// Each only if present, so it may follow a partial set-up or run twice.
void releaseWindowAndDirectDraw();
