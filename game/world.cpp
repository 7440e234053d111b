/*
 * Loads the game screen, sets sheep and debris to their starting states and composes the scene in
 * the back buffer. A frame is painted from far to near: sky and grass, clouds, shadows, then the
 * three rows with scenery between them, and last the weapon effects and the targeting box. Loading
 * has to come before starting, because the start plays the tune that loading opened. A game that
 * is ending keeps running until the last sheep is gone.
 */
#include "game/world.h"

#include "game/actor.h"
#include "game/effects.h"
#include "game/frames.h"
#include "game/random.h"
#include "game/sheep.h"
#include "game/targeting.h"
#include "media/bitmaps.h"
#include "media/music.h"
#include "media/primitives.h"
#include "media/restore.h"
#include "media/sounds.h"
#include "state/error_text.h"
#include "state/globals.h"
#include "state/scene.h"

namespace {

// The sky ends and the grass starts at row 250.
constexpr RECT startSky = {0, 0, sceneWidth, 250};
// Right and bottom edges are exclusive in a fill, so the sky's last row is 249 and the two areas
// meet without a gap or an overlap.
constexpr RECT startGrass = {0, 250, sceneWidth, sceneHeight};

} // namespace

RECT skyRect = startSky;
RECT grassRect = startGrass;
RECT blastRestoreRect = poolRect(frBlastClean);
// Zero at start, so the first frame cleans the scratch area once.
int32_t blastFrames = 0;

int32_t launchSpeed(int32_t vy)
{
    return lowGravity ? vy * 3 : vy;
}

namespace {

const COLORREF skyColour = RGB(0, 156, 247);
const COLORREF grassColour = RGB(0, 132, 0);

bool hasShadow(int32_t state)
{
    if (state == Absent)
        return false;
    // This depends on the order of the state values: a state added below PeekHighHidden gets a
    // shadow without further ado, while PeekHighFall is let in by name.
    return state < PeekHighHidden || state == PeekHighFall;
}

void useCursor(HCURSOR cursor)
{
    // Windows puts the class cursor back when the mouse moves, so SetCursor alone would not last;
    // it is there to show the change at once.
    SetClassLongPtrA(mainWindow, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
    SetCursor(cursor);
}

void finishEndedGame()
{
    if (!gameEnding)
        return;
    for (const Actor& s : sheep) {
        if (s.state != Absent)
            return;
    }
    gameEnding = 0;
    gameRunning = 0;
    useCursor(LoadCursorA(nullptr, IDC_ARROW));
}

// The pellet marks are painted into the pool itself; a clean copy just below
// the scratch area wipes them.
void restoreBlastArea()
{
    restoreIfLost(retryWhileBusy([] {
        // Transparent pixels must be copied too: if the colour key skipped them, marks painted
        // over them would stay.
        return poolSurface->BltFast(static_cast<DWORD>(blastSprite.srcLeft), static_cast<DWORD>(blastSprite.srcTop),
                                    poolSurface, &blastRestoreRect, DDBLTFAST_NOCOLORKEY);
    }));
}

void updateBlastPattern()
{
    if (blastFrames == -1)
        return;
    if (blastFrames > 0) {
        blastFrames -= 1;
        blastSprite.draw();
        return;
    }
    // Going to -1 makes the wipe happen once. A shotgun blast sets 6, so the pattern shows for six
    // frames and is wiped on the seventh; another blast before that restarts the six and adds its
    // marks to the old ones.
    blastFrames = -1;
    restoreBlastArea();
}

} // namespace

void resetWorldRects()
{
    skyRect = startSky;
    grassRect = startGrass;
    blastRestoreRect = poolRect(frBlastClean);
}

bool loadGameScreen()
{
    resourceModule = LoadLibraryA("Radido.dll");
    if (!resourceModule) {
        setErrorText("Could not load Radido.dll");
        return false;
    }
    if (!loadGraphicsPool("GAMEPOOL")) {
        setErrorText("Error loading graphics pool. System resources may be low");
        return false;
    }
    setFrame(screenSprite1, frFarScenery);
    screenSprite1.x = 0;
    screenSprite1.y = 0;
    setFrame(screenSprite2, frNearScenery);
    screenSprite2.x = 0;
    screenSprite2.y = 0;
    setFrame(blastSprite, frBlastArea);
    // Both are always drawn flipped, which also centres them by their offsets.
    explosion.mirrored = 1;
    beam.mirrored = 1;
    phaseCounter = 0;
    for (int slot = 0; slot < GameSoundCount; ++slot)
        soundNames[slot] = gameSoundNames[slot];
    if (soundAvailable)
        loadScreenSounds();
    loadScreenMusic("TURKEY");
    return true;
}

void startGame()
{
    useCursor(gunSightCursor);
    for (Actor& piece : debris) {
        piece.colorKeyed = 1;
        piece.state = 0;
    }
    for (Actor& s : sheep) {
        s.colorKeyed = 1;
        s.state = Absent;
        s.row = randomInRange(0, 2);
        s.timer = randomInRange(0, 300);
    }
    gameRunning = 1;
    gamePhase = Playing;
    // With the option off this only makes the music ready, so that switching it on later can play
    // at once.
    startScreenMusic();
}

void gameFrame()
{
    fillColor(backBuffer, skyColour, &skyRect);
    fillColor(backBuffer, grassColour, &grassRect);
    updateClouds();
    updateSheep();
    drawSheepShadows();
    updateDebrisRow(0);
    drawSheepRow(0);
    screenSprite1.draw();
    updateDebrisRow(1);
    drawSheepRow(1);
    screenSprite2.draw();
    updateDebrisRow(2);
    drawSheepRow(2);
    // Runs after updateSheep, so a sheep that has just become absent already counts as gone in
    // this frame.
    finishEndedGame();
    if (shotCooldown > 0)
        shotCooldown -= 1;
    updateBlastPattern();
    updateExplosion();
    updateBeam();
    updateTargetingComputer();
}

void drawSheepRow(int32_t row)
{
    if (!gameRunning)
        return;
    for (Actor& s : sheep) {
        if (s.row == row && isSheepShown(s.state))
            s.draw();
    }
}

void drawSheepShadows()
{
    if (!gameRunning)
        return;
    for (int i = 0; i < sheepCount; ++i) {
        const Actor& s = sheep[i];
        // 330 is the ground line of the front row, so a sheep that has dropped past it casts no
        // shadow.
        if (!hasShadow(s.state) || s.y > 330)
            continue;
        Sprite& shadow = shadowSprites[i];
        // The shadow stays on the ground while its sheep leaps or tumbles.
        shadow.y = rowGroundY[s.row];
        shadow.x = s.x;
        shadow.mirrored = s.mirrored;
        setShadowFrame(i, s.state, s.vy);
        shadow.draw();
    }
}
