#include "app/display.h"
#include "app/globals.h"
#include "app/window_proc.h"
#include "game/world.h"
#include "media/bitmaps.h"

namespace {

constexpr int32_t slideInEnd = 480;
constexpr int32_t slideInStep = 6;

bool slidingIn()
{
    return introState == 0 && phaseCounter < slideInEnd;
}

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
    if (startPending != 0 && introState == 0) {
        startPending = 0;
        startGame();
        updateMenu(nullptr);
    }
    return showFrame();
}

} // namespace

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

long restoreSurfaces()
{
    LPDIRECTDRAWSURFACE surfaces[] = {primarySurface, backBuffer, poolSurface};
    for (LPDIRECTDRAWSURFACE surface : surfaces) {
        if (!surface)
            continue;
        HRESULT result = surface->Restore();
        if (FAILED(result))
            return result;
    }
    // The back buffer's content is not restored: the next frame draws it again.
    if (poolSurface)
        reloadBitmap(poolSurface, showingPoolName(), resourceModule);
    return DD_OK;
}
