/*
 * Chooses a blit or a flip for each frame from introState, aboutState and the display size, while
 * phaseCounter carries the slide-in from one frame to the next.
 */
#include "app/present.h"

#include "app/display_sizes.h"
#include "media/restore.h"
#include "state/globals.h"
#include "state/scene.h"
#include "state/size_modes.h"

namespace {

constexpr int32_t slideInEnd = sceneHeight;
constexpr int32_t slideInStep = 6;

HRESULT copyToScreen(RECT destination)
{
    return primarySurface->Blt(&destination, backBuffer, &screenRect, 0, nullptr);
}

// The curtain and the about screen draw over the previous frame's picture,
// which only a copy keeps; the full screen flips otherwise.
HRESULT showFrame()
{
    if (introState == IntroCurtain || aboutState == AboutWipe || !fullScreenShowing())
        return copyToScreen(pictureRect(presentRect));
    return primarySurface->Flip(nullptr, 0);
}

HRESULT presentOnce()
{
    if (slidingIn()) {
        RECT destination = presentRect;
        destination.bottom = presentRect.top + phaseCounter;
        destination.top = destination.bottom - sceneHeight;
        // presentFrame adds a second step after a success while the slide lasts, so without
        // retries the offsets run 0, 12, 24.
        phaseCounter += slideInStep;
        return copyToScreen(pictureRect(destination));
    }
    return showFrame();
}

} // namespace

bool slidingIn()
{
    return introState == 0 && phaseCounter < slideInEnd;
}

void presentFrame()
{
    // A lost surface is restored but not presented again until the next frame.
    const HRESULT result = retryWhileBusy(presentOnce);
    if (result == DDERR_SURFACELOST)
        restoreSurfaces();
    else if (SUCCEEDED(result) && slidingIn())
        phaseCounter += slideInStep;
}
