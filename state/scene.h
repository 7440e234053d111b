// The scene every screen draws: the 640x480 back buffer, the same in every
// display size.
#pragma once

#include <windows.h>

constexpr LONG sceneWidth = 640;
constexpr LONG sceneHeight = 480;
constexpr LONG sceneRight = sceneWidth - 1;   // the last column
constexpr LONG sceneBottom = sceneHeight - 1; // the last row
