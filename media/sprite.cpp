#include "media/sprite.h"

#include "media/restore.h"
#include "state/globals.h"
#include "state/scene.h"

#include <ddraw.h>

Sprite screenSprite1;
Sprite screenSprite2;
Sprite shadowSprites[sheepCount];
Sprite blastSprite;

Sprite::Sprite()
    : mirrorOffsetX(0), offsetY(0), srcLeft(0), srcTop(0), srcRight(0), srcBottom(0), x(0), y(0), colorKeyed(1),
      mirrored(0)
{}

void Sprite::setFrame(int32_t newMirrorOffsetX, int32_t newOffsetY, int32_t left, int32_t top, int32_t right,
                      int32_t bottom)
{
    mirrorOffsetX = newMirrorOffsetX;
    offsetY = newOffsetY;
    srcLeft = left;
    srcTop = top;
    srcRight = right;
    srcBottom = bottom;
}

HRESULT Sprite::draw()
{
    RECT source = {srcLeft, srcTop, srcRight + 1, srcBottom + 1};
    RECT dest;
    dest.left = mirrored ? x + mirrorOffsetX : x;
    dest.top = y + offsetY;
    dest.right = dest.left + (source.right - source.left);
    dest.bottom = dest.top + (source.bottom - source.top);

    // Trim the source by as much as the destination so nothing is scaled; a
    // mirrored frame shows its right edge at the destination's left.
    if (dest.top < 0) {
        source.top -= dest.top;
        dest.top = 0;
    }
    if (dest.bottom > sceneHeight) {
        source.bottom -= dest.bottom - sceneHeight;
        dest.bottom = sceneHeight;
    }
    if (dest.left < 0) {
        if (mirrored)
            source.right += dest.left;
        else
            source.left -= dest.left;
        dest.left = 0;
    }
    if (dest.right > sceneWidth) {
        if (mirrored)
            source.left += dest.right - sceneWidth;
        else
            source.right -= dest.right - sceneWidth;
        dest.right = sceneWidth;
    }

    DDBLTFX fx = {};
    fx.dwSize = sizeof fx;
    fx.dwDDFX = mirrored ? DDBLTFX_MIRRORLEFTRIGHT : 0;
    const DWORD flags = DDBLT_DDFX | (colorKeyed ? DDBLT_KEYSRC : 0);
    // The restore reloads the pool; this sprite waits for the next frame.
    return restoreIfLost(retryWhileBusy([&] { return backBuffer->Blt(&dest, poolSurface, &source, flags, &fx); }));
}

bool Sprite::isOffScreen() const
{
    // Only the left, right and bottom edges count: whatever flies up comes down.
    return x + (srcRight - srcLeft) < 0 || x >= sceneWidth || y >= sceneHeight;
}
