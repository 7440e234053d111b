// The scene in the showing display size (state/size_modes.h): where its
// picture goes on the screen and where a click lands in it.
#pragma once

#include "state/size_modes.h"

#include <windows.h>

// The part of `rect`, a scene-sized rectangle on the screen, that the
// picture fills in the showing size: its top-left corner stays, its size
// shrinks to the client area's.
RECT pictureRect(RECT rect);
// A left click's client point (low and high 16 bits of lParam) in the
// scene, for the display size that is showing.
POINT clientToScene(LPARAM lParam);
