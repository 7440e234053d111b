/*
 * Puts the whole state block to its start values in three groups: options, control variables and
 * handles. The option defaults have a public function of their own, so they can be restored
 * without touching the music state or the window's place.
 */
#include "state/reset_globals.h"

#include "state/globals.h"

namespace {

void resetOptions()
{
    setDefaultOptions();
    musicState = OffWaiting;
    windowCentreX = 0;
    windowCentreY = 0;
    windowedSizeMode = Large;
}

void resetControl()
{
    introState = IntroNone;
    aboutState = AboutClosed;
    phaseCounter = 0;
    gamePhase = Idle;
    startPending = 0;
    gameRunning = 0;
    gameEnding = 0;
    shotCooldown = 0;
    targetingCountdown = 25;
    targetSheep = 0;
    quitRequested = 0;
    appActive = 0;
    nextFrameTime = 0;
    errorText = nullptr;
}

// Only overwrites the handles and releases nothing, so it must run before any of these objects is
// made.
void resetHandles()
{
    appInstance = nullptr;
    mainWindow = nullptr;
    directDraw = nullptr;
    primarySurface = nullptr;
    backBuffer = nullptr;
    poolSurface = nullptr;
    poolPalette = nullptr;
    screenClipper = nullptr;
    directSound = nullptr;
    soundAvailable = 0;
    resourceModule = nullptr;
    musicTroubleTold = false;
    gunSightCursor = nullptr;
    presentRect = RECT{0, 0, 0, 0};
    screenRect = RECT{0, 0, 0, 0};
}

} // namespace

void setDefaultOptions()
{
    sizeMode = Large;
    soundEffects = 1;
    targetingComputer = 0;
    lowGravity = 0;
    rubberSheep = 0;
    weapon = SniperRifle;
}

void resetGlobals()
{
    resetOptions();
    resetControl();
    resetHandles();
}
