// Test controls: surfaces are never lost and the blitter is never busy on
// Linux, so tests make them so to reach the game's recovery paths.
#pragma once

namespace wb {

// Every existing surface answers DDERR_SURFACELOST until it is restored.
void loseSurfaces();
// The next `times` Blt, BltFast and Flip calls answer DDERR_WASSTILLDRAWING.
void answerBusy(int times);
// The next `times` Lock calls answer DDERR_WASSTILLDRAWING.
void answerLockBusy(int times);
// Forgets pending busy answers (surfaces already lost stay lost).
void clearSurfaceControls();

} // namespace wb
