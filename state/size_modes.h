// The four display sizes, indexed by SizeMode: each one's menu item, client
// area and whether it fills the screen. The scene stays 640x480 in every
// size: it is shrunk into the client area's top-left corner, and a click
// there is scaled back up.
#pragma once

#include "res/resource_ids.h"
#include "state/scene.h"

#include <windows.h>

#include <cstdint>

// Stored as 16 bits in the settings file.
enum SizeMode : uint16_t { Large = 0, SuperSize = 1, Medium = 2, Small = 3 };

struct DisplaySize {
    UINT command;                 // its menu item
    SIZE client;                  // a full-screen size fills the screen's own mode of the scene's size
    LONG sceneScale, clientScale; // a client length times sceneScale / clientScale is a scene length
    bool fullScreen;              // the screen's exclusive mode, flipping, with the pool's palette and no menu
};

constexpr DisplaySize displaySizes[] = {
    {IDM_LARGE, {sceneWidth, sceneHeight}, 1, 1, false},
    {IDM_SUPER_SIZE, {sceneWidth, sceneHeight}, 1, 1, true},
    {IDM_MEDIUM, {480, 360}, 4, 3, false},
    {IDM_SMALL, {320, 240}, 2, 1, false},
};
constexpr uint16_t displaySizeCount = sizeof(displaySizes) / sizeof(displaySizes[0]);

// The one size that fills the screen, where F11 and Alt+Enter go.
constexpr SizeMode fullScreenSize = [] {
    for (uint16_t mode = 0; mode < displaySizeCount; ++mode) {
        if (displaySizes[mode].fullScreen)
            return SizeMode(mode);
    }
    return SizeMode(displaySizeCount);
}();
static_assert(fullScreenSize < displaySizeCount, "one display size fills the screen");

// Any other mode shows as Large.
const DisplaySize& displaySize(uint16_t mode);
// The showing size, sizeMode, fills the screen.
bool fullScreenShowing();
