/*
 * Converts between scene and client measures through the showing size's table entry.
 */
#include "app/display_sizes.h"

#include "state/globals.h"
#include "state/scene.h"

RECT pictureRect(RECT rect)
{
    const SIZE client = displaySize(sizeMode).client;
    rect.right -= sceneWidth - client.cx;
    rect.bottom -= sceneHeight - client.cy;
    return rect;
}

POINT clientToScene(LPARAM lParam)
{
    const DisplaySize& size = displaySize(sizeMode);
    const LONG x = LOWORD(lParam);
    const LONG y = HIWORD(lParam);
    // Multiplying first keeps precision: at 3 to 2, 101 gives 151, not 150.
    return POINT{x * size.sceneScale / size.clientScale, y * size.sceneScale / size.clientScale};
}
