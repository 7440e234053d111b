/*
 * Puts the program's shared state back to its starting values: options, control state, handles and
 * what the screens keep. Handles and pointers are only overwritten, not released, so whatever they
 * own must be released before resetGlobals runs.
 */
#include "app/globals.h"

#include "game/world.h"
#include "media/music.h"
#include "media/primitives.h"
#include "media/sounds.h"
#include "screens/about.h"
#include "screens/intro.h"

namespace {

void resetOptions()
{
    sizeMode = Large;
    soundEffects = 1;
    targetingComputer = 0;
    lowGravity = 0;
    rubberSheep = 0;
    weapon = 0;
    musicState = OffWaiting;
    // A centre of 0 puts the first window in the desktop's top-left corner, because placedEdge
    // clamps the negative edges to 0.
    windowCentreX = 0;
    windowCentreY = 0;
    windowedSizeMode = Large;
}

void resetControl()
{
    introState = 0;
    aboutState = 0;
    phaseCounter = 0;
    gamePhase = Idle;
    startPending = 0;
    gameRunning = 0;
    gameEnding = 0;
    shotCooldown = 0;
    targetingCountdown = 25;
    targetSheep = 0;
    quitRequested = 0;
    // While this is 0 the main loop waits for messages and runs no frames.
    appActive = 0;
    // No time is earlier than 0, so the first frame is due at once.
    nextFrameTime = 0;
    errorText = nullptr;
}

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
    for (int slot = 0; slot < soundSlotCount; ++slot) {
        soundNames[slot] = nullptr;
        soundBuffers[slot] = nullptr;
    }
    // With no module set, createDisplay skips loading the graphics pool.
    resourceModule = nullptr;
    gunSightCursor = nullptr;
    presentRect = RECT{0, 0, 0, 0};
    screenRect = RECT{0, 0, 0, 0};
}

// What the screens keep between frames; the intro's typing cursor starts shown.
void resetScreens()
{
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

} // namespace

void resetGlobals()
{
    resetOptions();
    resetControl();
    resetHandles();
    resetScreens();
}
