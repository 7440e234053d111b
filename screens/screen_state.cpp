/*
 * Gives the screens' shared variables their start values and takes down what the showing screen
 * loaded. The reset overwrites handles without freeing them, so run on live ones it would lose
 * them; the release frees first, then nulls.
 */
#include "screens/screen_state.h"

#include "game/world.h"
#include "media/music.h"
#include "media/primitives.h"
#include "media/sounds.h"
#include "screens/about.h"
#include "screens/intro.h"
#include "state/globals.h"
#include "state/release.h"

void resetScreenState()
{
    for (int slot = 0; slot < soundSlotCount; ++slot) {
        soundNames[slot] = nullptr;
        soundBuffers[slot] = nullptr;
    }
    screenFont = nullptr;
    bodyFont = nullptr;
    ringBrush = nullptr;
    discBrush = nullptr;
    companyLine = nullptr;
    presentsLine = nullptr;
    companyLineX = 0;
    presentsLineX = 0;
    introCountdown = 0;
    cursorShown = 1;
    creditsPage = 0;
    musicFile = nullptr;
    blastFrames = 0;
}

void releaseScreenResources()
{
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    // Windows goes back to the class cursor as the mouse moves, so the class must change too;
    // SetCursor alone would soon be undone.
    if (mainWindow)
        SetClassLongPtrA(mainWindow, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(arrow));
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
