/*
 * Restores the shared surfaces in place, then reloads the pool bitmap that showingPoolName picks
 * from the about and intro states.
 */
#include "media/restore.h"

#include "media/bitmaps.h"
#include "state/globals.h"

const char* showingPoolName()
{
    if (aboutState != 0)
        return "ABOUTPOOL";
    if (introState != 0)
        return "SPLASHPOOL";
    return "GAMEPOOL";
}

long restoreSurfaces()
{
    LPDIRECTDRAWSURFACE surfaces[] = {primarySurface, backBuffer, poolSurface};
    for (LPDIRECTDRAWSURFACE surface : surfaces) {
        if (!surface)
            continue;
        HRESULT result = surface->Restore();
        // The first failure ends the call, leaving the pool's picture unloaded until a later call
        // succeeds.
        if (FAILED(result))
            return result;
    }
    // The back buffer's content is not restored: the next frame draws it again.
    if (poolSurface)
        reloadBitmap(poolSurface, showingPoolName(), resourceModule);
    return DD_OK;
}
