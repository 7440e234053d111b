#include "app/present.h"

#include "media/restore.h"
#include "state/globals.h"

namespace {

constexpr int32_t slideInEnd = 480;
constexpr int32_t slideInStep = 6;

// presentRect's top-left part that the showing size fills.
RECT shownPart(RECT rect)
{
    if (sizeMode == Medium) {
        rect.right -= 160;
        rect.bottom -= 120;
    } else if (sizeMode == Small) {
        rect.right -= 320;
        rect.bottom -= 240;
    }
    return rect;
}

HRESULT copyToScreen(RECT destination)
{
    return primarySurface->Blt(&destination, backBuffer, &screenRect, 0, nullptr);
}

// The curtain and the about screen draw over the previous frame's picture,
// which only a copy keeps; Super Size! flips otherwise.
HRESULT showFrame()
{
    if (introState == 26 || aboutState == 1 || sizeMode != SuperSize)
        return copyToScreen(shownPart(presentRect));
    return primarySurface->Flip(nullptr, 0);
}

HRESULT presentOnce()
{
    if (slidingIn()) {
        RECT destination = presentRect;
        destination.bottom = presentRect.top + phaseCounter;
        destination.top = destination.bottom - 480;
        phaseCounter += slideInStep;
        return copyToScreen(shownPart(destination));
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
    for (;;) {
        HRESULT result = presentOnce();
        if (result == DDERR_WASSTILLDRAWING)
            continue;
        if (result == DDERR_SURFACELOST)
            restoreSurfaces();
        else if (SUCCEEDED(result) && slidingIn())
            phaseCounter += slideInStep;
        return;
    }
}
