// The four display sizes, indexed by SizeMode: each one's menu item and
// client area. The scene stays 640x480 in every size: it is shrunk into the
// client area's top-left corner, and a click there is scaled back up.
#pragma once

#include "res/resource_ids.h"
#include "state/globals.h"
#include "state/scene.h"

#include <windows.h>

#include <cstdint>

struct DisplaySize {
    UINT command;                 // its menu item
    SIZE client;                  // Super Size! fills the screen's own mode of the scene's size
    LONG sceneScale, clientScale; // a client length times sceneScale / clientScale is a scene length
};

constexpr DisplaySize displaySizes[] = {
    {IDM_LARGE, {sceneWidth, sceneHeight}, 1, 1},
    {IDM_SUPER_SIZE, {sceneWidth, sceneHeight}, 1, 1},
    {IDM_MEDIUM, {480, 360}, 4, 3},
    {IDM_SMALL, {320, 240}, 2, 1},
};
constexpr uint16_t displaySizeCount = sizeof(displaySizes) / sizeof(displaySizes[0]);

// Any other mode shows as Large.
const DisplaySize& displaySize(uint16_t mode);
// The part of `rect`, a scene-sized rectangle on the screen, that the
// picture fills in the showing size: its top-left corner stays, its size
// shrinks to the client area's.
RECT pictureRect(RECT rect);
// A left click's client point (low and high 16 bits of lParam) in the
// scene, for the display size that is showing.
POINT clientToScene(LPARAM lParam);
