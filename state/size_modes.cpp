#include "state/size_modes.h"

#include "state/globals.h"

// Every size's client area, scaled back up, is the whole scene.
static_assert([] {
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

bool fullScreenShowing()
{
    return displaySize(sizeMode).fullScreen;
}
