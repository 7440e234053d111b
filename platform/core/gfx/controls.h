// Test controls: surfaces are never lost and the blitter is never busy on
// Linux, so tests make them so to reach the game's recovery paths.
#pragma once

#include <cstdint>

namespace wb {

// Every existing surface answers DDERR_SURFACELOST until it is restored.
void loseSurfaces();
// The next `times` Blt, BltFast and Flip calls answer DDERR_WASSTILLDRAWING.
void answerBusy(int times);
// The next `times` Lock calls answer DDERR_WASSTILLDRAWING.
void answerLockBusy(int times);
// Forgets pending busy answers (surfaces already lost stay lost).
void clearSurfaceControls();

// Whether surfaces shown in a window keep their frames and skip what they
// would draw again (on unless turned off, to compare); turning it off
// draws everything kept.
void retainRegions(bool on);

// Frames shown and tiles not drawn since the program started, over every
// surface that keeps its frames.
struct RetainedCounts {
    uint64_t frames = 0;
    uint64_t framesUnchanged = 0;
    uint64_t tiles = 0;
    uint64_t tilesNotDrawn = 0;
};
RetainedCounts retainedCounts();

} // namespace wb
