/*
 * Looks up the showing size in the table and converts between scene and client lengths.
 */
#include "app/display_sizes.h"

// Every size's client area, scaled back up, is the whole scene.
static_assert([] {
    // For Medium, 480 * 4 / 3 is 640 and 360 * 4 / 3 is 480.
    for (const DisplaySize& size : displaySizes) {
        if (size.client.cx * size.sceneScale / size.clientScale != sceneWidth ||
            size.client.cy * size.sceneScale / size.clientScale != sceneHeight)
            return false;
    }
    return true;
}());

const DisplaySize& displaySize(uint16_t mode)
{
    return displaySizes[mode < displaySizeCount ? mode : uint16_t{Large}];
}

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
    // Multiplying first matters: in Medium x = 100 gives 400 / 3 = 133, whereas 4 / 3 alone would
    // round to 1.
    return POINT{x * size.sceneScale / size.clientScale, y * size.sceneScale / size.clientScale};
}
