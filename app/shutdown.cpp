#include "app/display.h"
#include "app/globals.h"
#include "app/release.h"
#include "app/startup.h"
#include "media/music.h"
#include "media/primitives.h"
#include "media/sounds.h"
#include "screens/about.h"
#include "screens/intro.h"

namespace {

template <typename T>
void deleteObject(T& object)
{
    if (object) {
        DeleteObject(object);
        object = nullptr;
    }
}

} // namespace

// What the showing screen loaded; the display objects and the window stay.
void releaseScreenResources()
{
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    if (mainWindow)
        SetClassLongA(mainWindow, GCL_HCURSOR, reinterpret_cast<LONG_PTR>(arrow));
    SetCursor(arrow);
    releaseScreenMusic();
    deleteObject(screenFont);
    deleteObject(bodyFont);
    freeIntroLines();
    deleteObject(ringBrush);
    deleteObject(discBrush);
    releaseScreenSounds();
    releaseObject(poolSurface);
    releaseObject(poolPalette);
    if (resourceModule) {
        FreeLibrary(resourceModule);
        resourceModule = nullptr;
    }
}

void shutdownApplication()
{
    releaseScreenResources();
    releaseObject(directSound);
    releaseWindowAndDirectDraw();
}
