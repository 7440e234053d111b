#include "game/weapons.h"

#include "game/actor.h"
#include "game/frames.h"
#include "game/random.h"
#include "game/sheep.h"
#include "game/world.h"
#include "media/bitmaps.h"
#include "media/primitives.h"
#include "media/sounds.h"
#include "res/resource_ids.h"
#include "state/globals.h"
#include "state/scene.h"

#include <cmath>

namespace {

// The pixel values pure black and pure white have in the back buffer: the
// sheep are drawn in exactly these, and the point weapons hit nothing else.
struct SheepColours {
    DWORD black;
    DWORD white;
};

SheepColours matchSheepColours()
{
    return {matchColor(backBuffer, RGB(0, 0, 0)), matchColor(backBuffer, RGB(255, 255, 255))};
}

// A pixel that cannot be read or matched is no hit: without the back
// buffer's device context, or without its memory, the shot misses.
bool pixelTest(const SheepColours& colours, int32_t px, int32_t py)
{
    HDC dc = nullptr;
    if (backBuffer->GetDC(&dc) != DD_OK)
        return false;
    const COLORREF colour = GetPixel(dc, px, py);
    backBuffer->ReleaseDC(dc);
    if (colour == CLR_INVALID)
        return false;
    const DWORD value = matchColor(backBuffer, colour);
    if (value == CLR_INVALID)
        return false;
    return value == colours.black || value == colours.white;
}

void hitSheep(int i, int32_t x, int32_t y)
{
    const int32_t pieces = randomInRange(0, 5);
    for (int32_t n = 0; n < pieces; ++n)
        spawnDebris(x, y, sheep[i].row);
    knockSheep(i);
}

void fireSniperRifle(int32_t x, int32_t y)
{
    const SheepColours colours = matchSheepColours();
    if (pixelTest(colours, x, y)) {
        const int target = findSheepAt(x, y);
        if (target >= 0)
            hitSheep(target, x, y);
    }
}

// One pellet offset: the sum of two draws clusters the spray near the centre.
int32_t pelletOffset()
{
    const int32_t a = randomInRange(0, 30);
    return a + randomInRange(0, 30) - 30;
}

// The scratch area holds offsets -30..29 around its centre; a pellet at +30
// would land outside it and is not marked.
void markPellet(int32_t dx, int32_t dy, int32_t grey)
{
    if (dx >= 30 || dy >= 30)
        return;
    RECT mark;
    mark.left = blastSprite.srcLeft + 30 + dx;
    mark.top = blastSprite.srcTop + 30 + dy;
    mark.right = mark.left + 1;
    mark.bottom = mark.top + 1;
    fillColor(poolSurface, RGB(grey, grey, grey), &mark);
}

void fireShotgun(int32_t x, int32_t y)
{
    blastSprite.x = x - 30;
    blastSprite.y = y - 30;
    blastFrames = 6;
    const SheepColours colours = matchSheepColours();
    int target = -1;
    for (int pellet = 0; pellet < 20; ++pellet) {
        const int32_t dx = pelletOffset();
        if (x + dx < 0 || x + dx > sceneRight)
            continue;
        const int32_t dy = pelletOffset();
        if (y + dy < 0 || y + dy > sceneBottom)
            continue;
        if (target == -1 && pixelTest(colours, x + dx, y + dy))
            target = findSheepAt(x + dx, y + dy);
        markPellet(dx, dy, randomInRange(0, 150));
    }
    if (target != -1)
        hitSheep(target, x, y);
}

// A new beam or explosion replaces the one in progress, from its first picture.
void startEffect(Actor& effect, int32_t state, const Frame& frame, int32_t x, int32_t y, int32_t timer)
{
    effect.state = state;
    setFrame(effect, frame);
    effect.x = x;
    effect.y = y;
    effect.timer = timer;
}

void fireRailgun(int32_t x, int32_t y)
{
    startEffect(beam, Beam1, frBeam[0], x, y, 1);
    for (int i = 0; i < sheepCount; ++i) {
        if (sheep[i].state != Absent && hitTestSheep(i, x, y))
            hitSheep(i, x, y);
    }
}

// Distance, truncated, from the point to the nearest point of the sheep's
// drawn box (one pixel wider and higher than its frame on the right and below).
int32_t rocketDistance(const Actor& s, int32_t x, int32_t y)
{
    const double left = s.mirrored ? s.x + s.mirrorOffsetX : s.x;
    const double top = static_cast<double>(s.y) + s.offsetY;
    const double right = left + (s.srcRight - s.srcLeft) + 1;
    const double bottom = top + (s.srcBottom - s.srcTop) + 1;
    const double nx = std::fmin(std::fmax(x, left), right);
    const double ny = std::fmin(std::fmax(y, top), bottom);
    return static_cast<int32_t>(std::sqrt((nx - x) * (nx - x) + (ny - y) * (ny - y)));
}

void fireRocketLauncher(int32_t x, int32_t y)
{
    startEffect(explosion, Explode1, frExplode[0], x, y, 2);
    for (int i = 0; i < sheepCount; ++i) {
        if (sheep[i].state == Absent || rocketDistance(sheep[i], x, y) > 100)
            continue;
        hitSheep(i, x, y);
        sheep[i].vy *= 2;
        sheep[i].vx *= 2;
    }
}

} // namespace

const WeaponInfo weaponTable[WeaponCount] = {
    {IDM_SNIPER_RIFLE, '1', 10, GameRifle, fireSniperRifle},
    {IDM_SHOTGUN, '2', 15, GameGunshot, fireShotgun},
    {IDM_RAILGUN, '3', 25, GameRailgun, fireRailgun},
    {IDM_ROCKET_LAUNCHER, '4', 25, GameRocket, fireRocketLauncher},
};

void fireWeapon(int32_t x, int32_t y)
{
    if (weapon >= WeaponCount)
        return;
    const WeaponInfo& chosen = weaponTable[weapon];
    shotCooldown = chosen.cooldown;
    chosen.fire(x, y);
    playSound(chosen.sound);
}

bool hitTestSheep(int i, int32_t x, int32_t y)
{
    const Actor& s = sheep[i];
    const int32_t top = s.y + s.offsetY;
    // The mirror offset widens the box to the right rather than moving it, so
    // the box covers the picture whichever way the sheep faces.
    return x >= s.x && y >= top && x <= s.x + s.mirrorOffsetX + (s.srcRight - s.srcLeft) &&
           y <= top + (s.srcBottom - s.srcTop);
}

int findSheepAt(int32_t x, int32_t y)
{
    for (int i = 0; i < sheepCount; ++i) {
        if (isSheepShown(sheep[i].state) && hitTestSheep(i, x, y))
            return i;
    }
    return -1;
}

void spawnDebris(int32_t x, int32_t y, int32_t row)
{
    for (Actor& piece : debris) {
        if (piece.state != 0)
            continue;
        piece.y = y - 10;
        piece.timer = 1;
        piece.row = row;
        piece.vx = randomInRange(0, 7);
        piece.vy = launchSpeed(-randomInRange(10, 20));
        if (randomInRange(0, 1) == 0) {
            piece.state = DebrisA;
            setFrame(piece, frDebrisARising);
        } else {
            piece.state = DebrisB;
            setFrame(piece, frDebrisBRising);
        }
        // A piece flies off to the side it starts on.
        if (randomInRange(0, 1) == 1) {
            piece.vx = -piece.vx;
            piece.mirrored = 1;
            piece.x = x - 5;
        } else {
            piece.mirrored = 0;
            piece.x = x + 5;
        }
        return;
    }
}

void knockSheep(int i)
{
    Actor& s = sheep[i];
    if (s.state > LeapBack)
        s.row = 1;
    s.vx = randomInRange(-10, 10);
    s.vy = launchSpeed(-randomInRange(10, 25));
    s.timer = 1;
    // A sheep hit again in mid-air keeps its look and only gets new speeds.
    if (s.state >= Tumble1 && s.state <= Tumble3)
        return;
    // Knocked off the ground, it flies towards the middle of the pasture.
    s.vx = randomInRange(0, 10);
    if (s.x > 320)
        s.vx = -s.vx;
    s.mirrored = randomInRange(0, 1) == 0;
    switch (randomInRange(0, 2)) {
    case 1:
        s.state = Tumble2;
        setFrame(s, frTumbleB);
        break;
    case 2:
        s.state = Tumble3;
        setFrame(s, frTumbleC);
        break;
    default:
        s.state = Tumble1;
        setFrame(s, frTumbleA);
        break;
    }
}
