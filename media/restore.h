// A busy blitter and lost DirectDraw surfaces: a busy one is asked again at
// once; lost ones are restored in place, with the showing screen's pool
// loaded again.
#pragma once

#include <ddraw.h>

// "ABOUTPOOL", "SPLASHPOOL" or "GAMEPOOL": the pool of the screen that is showing.
const char* showingPoolName();
long restoreSurfaces();

// Runs `attempt`, a blit, flip or lock, until the blitter is no longer busy;
// returns its last answer.
template <typename Attempt>
HRESULT retryWhileBusy(Attempt attempt)
{
    HRESULT result;
    do {
        result = attempt();
    } while (result == DDERR_WASSTILLDRAWING);
    return result;
}

// After a lost surface, the restore's answer: the work itself waits for the
// next frame. Any other answer is passed on.
inline HRESULT restoreIfLost(HRESULT result)
{
    return result == DDERR_SURFACELOST ? static_cast<HRESULT>(restoreSurfaces()) : result;
}
