// The window and the DirectDraw and DirectSound objects in the four display
// sizes.
#pragma once

#include <cstdint>

bool createDisplay(uint16_t newSizeMode);
bool initDirectSound();
void changeSizeMode(uint16_t newSizeMode);
// Super Size!, or back from it to the last windowed size.
void toggleFullScreen();
// Each only if present, so it may follow a partial set-up or run twice.
void releaseWindowAndDirectDraw();
