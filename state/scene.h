// The scene every screen draws: the 640x480 back buffer, the same in every
// display size. Plain numbers, so the art tools can read them too.
#pragma once

#include <cstdint>

constexpr int32_t sceneWidth = 640;
constexpr int32_t sceneHeight = 480;
constexpr int32_t sceneRight = sceneWidth - 1;   // the last column
constexpr int32_t sceneBottom = sceneHeight - 1; // the last row
// The sheep on the pasture, each with its shadow.
constexpr int sheepCount = 3;
