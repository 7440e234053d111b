#include "game/sheep.h"

#include "game/actor.h"
#include "game/frames.h"
#include "game/random.h"
#include "game/world.h"
#include "media/sounds.h"
#include "state/globals.h"
#include "state/scene.h"

namespace {

void go(Actor& s, int32_t state, int32_t timer)
{
    s.state = state;
    s.timer = timer;
}

void go(Actor& s, int32_t state, int32_t timer, const Frame& frame)
{
    go(s, state, timer);
    setFrame(s, frame);
}

// Every move is forward: the facing decides the sign.
void forward(Actor& s, int32_t pixels)
{
    s.x += s.mirrored ? -pixels : pixels;
}

void enterPasture(Actor& s)
{
    const int32_t r = randomInRange(0, 100);
    if (r <= 14) {
        go(s, PeekHighHidden, 4, frPeekA);
        s.row = 2;
        s.x = randomInRange(350, 600);
        s.y = randomInRange(-30, 60);
        s.mirrored = randomInRange(0, 1) == 0;
        return;
    }
    if (r <= 19) {
        go(s, PeekLowHidden, 4, frPeekA);
        s.row = 2;
        const int32_t c = randomInRange(0, 1);
        s.x = c == 1 ? randomInRange(10, 30) : randomInRange(400, 500);
        s.y = 240;
        s.mirrored = randomInRange(0, 1) == 0;
        return;
    }
    if (r <= 49)
        go(s, Run1, 1, frWalkA);
    else
        go(s, Walk1, 2, frWalkA);
    if (randomInRange(0, 1) != 0) {
        s.x = sceneRight;
        s.mirrored = 1;
    } else {
        // The picture's right column starts on screen column 0.
        s.x = s.srcLeft - s.srcRight;
        s.mirrored = 0;
    }
    s.y = rowGroundY[s.row];
}

void takeOff(Actor& s)
{
    const int32_t d = randomInRange(0, 5);
    const int32_t k = d + 2 - s.row;
    if (k <= 1) {
        s.state = LeapBack;
        s.vy = 20;
    } else if (k <= 5) {
        s.state = LeapInPlace;
        s.vy = 15;
    } else {
        s.state = LeapForward;
        s.vy = 15;
    }
    s.vy = launchSpeed(s.vy);
    s.timer = 1;
    setFrame(s, frLeapUp);
}

// A rubber sheep bounces at once from wherever it came down; it leaps
// towards the front or back row until there is no row left that way.
void bounce(Actor& s)
{
    setFrame(s, frLeapUp);
    s.timer = 1;
    if (s.state == LeapForward) {
        s.vy = 15;
        if (s.row == 2)
            s.state = LeapInPlace;
    } else if (s.state == LeapBack) {
        s.vy = 20;
        if (s.row == 0) {
            s.state = LeapInPlace;
            s.vy = 15;
        }
    } else {
        s.state = LeapInPlace;
        s.vy = 15;
    }
    s.vy = launchSpeed(s.vy);
    playSound(GameBoing);
}

void leapStep(Actor& s)
{
    forward(s, 4);
    s.vy -= 1;
    s.y -= s.vy;
    if (s.vy == 0) {
        if (s.state == LeapForward)
            s.row += 1;
        else if (s.state == LeapBack)
            s.row -= 1;
    }
    const int32_t ground = rowGroundY[s.row];
    if (s.y < ground) {
        if (s.vy > 5)
            setFrame(s, frLeapUp);
        else if (s.vy >= -5)
            setFrame(s, frLeapTop);
        else
            setFrame(s, frLeapDown);
        s.timer = 1;
        return;
    }
    if (rubberSheep) {
        bounce(s);
        return;
    }
    s.y = ground;
    go(s, Run1, 1, frWalkA);
}

// Gravity for a sheep in free flight: the speed grows downward by one a step.
void fall(Actor& s)
{
    s.y += s.vy;
    s.vy += 1;
}

void highFall(Actor& s)
{
    fall(s);
    if (s.y < 240) {
        s.timer = 1;
        return;
    }
    // It lands where the step put it, possibly a little below the line.
    if (rubberSheep) {
        go(s, LeapInPlace, 1, frLeapUp);
        s.vy = launchSpeed(15);
        playSound(GameBoing);
    } else {
        go(s, Walk1, 2, frWalkA);
    }
}

void tumble(Actor& s)
{
    s.x += s.vx;
    fall(s);
    if (s.vy == 0)
        s.row = 2;
    s.timer = 1;
}

void standStep(Actor& s)
{
    const int32_t r = randomInRange(0, 100);
    if (r <= 5) {
        go(s, Walk1, 2, frStand);
    } else if (r <= 10) {
        go(s, StandCycle1, 2, frCycleA);
    } else if (r <= 15) {
        randomBleat();
        go(s, Bleat, 12, frBleat);
    } else if (r <= 20) {
        go(s, Fidget1, 2, frFidgetA);
    } else {
        go(s, Stand, 4, frStand);
    }
}

void walkEnd(Actor& s)
{
    forward(s, 3);
    const int32_t r = randomInRange(0, 100);
    if (r <= 4)
        go(s, Stand, 4, frStand);
    else if (r <= 6)
        go(s, Run1, 1, frWalkA);
    else
        go(s, Walk1, 2, frWalkA);
}

void runEnd(Actor& s)
{
    forward(s, 6);
    if (randomInRange(0, 100) >= 5)
        go(s, Run1, 1, frWalkA);
    else
        takeOff(s);
}

void fidgetLoopEnd(Actor& s)
{
    if (randomInRange(0, 100) >= 21)
        go(s, FidgetLoop1, 2, frLoopA);
    else
        go(s, Stand, 4, frStand);
}

// The high and the low peek behave alike; only their state numbers differ.
struct PeekStates {
    int32_t hidden, appear1, look, twitch1, bleat, vanish1;
};
constexpr PeekStates highPeek = {PeekHighHidden,  PeekHighAppear1, PeekHighLook,
                                 PeekHighTwitch1, PeekHighBleat,   PeekHighVanish1};
constexpr PeekStates lowPeek = {PeekLowHidden,  PeekLowAppear1, PeekLowLook,
                                PeekLowTwitch1, PeekLowBleat,   PeekLowVanish1};

void peekLook(Actor& s, const PeekStates& p)
{
    const int32_t r = randomInRange(0, 100);
    if (r <= 5) {
        go(s, p.twitch1, 2, frPeekTwitchA);
    } else if (r <= 10) {
        randomBleat();
        go(s, p.bleat, 12, frPeekBleat);
    } else if (r <= 15) {
        go(s, p.vanish1, 2, frPeekB);
    } else {
        s.timer = 4;
    }
}

void peekHighHidden(Actor& s)
{
    const int32_t r = randomInRange(0, 100);
    if (r <= 15) {
        go(s, PeekHighAppear1, 2, frPeekA);
    } else if (r <= 20) {
        go(s, PeekHighDrop, 1, frDrop);
        s.vx = 0;
        s.vy = 0;
        s.row = 1;
    } else {
        s.timer = 4;
    }
}

void peekLowHidden(Actor& s)
{
    const int32_t r = randomInRange(0, 100);
    if (r <= 15) {
        go(s, PeekLowAppear1, 2, frPeekA);
    } else if (r <= 20) {
        go(s, PeekLowEmerge1, 1, frStand);
        s.row = 1;
    } else {
        s.timer = 4;
    }
}

void runStep(Actor& s)
{
    switch (s.state) {
    case Absent:
        if (!gameEnding)
            enterPasture(s);
        break;
    case Stand:
        standStep(s);
        break;
    case StandCycle1:
        go(s, StandCycle2, 2, frCycleB);
        break;
    case StandCycle2:
        go(s, StandCycle3, 2, frCycleA);
        break;
    case StandCycle3:
        go(s, Stand, 4, frStand);
        break;
    case Walk1:
        forward(s, 3);
        go(s, Walk2, 2, frWalkB);
        break;
    case Walk2:
        forward(s, 3);
        go(s, Walk3, 2, frWalkC);
        break;
    case Walk3:
        forward(s, 3);
        go(s, Walk4, 2, frWalkD);
        break;
    case Walk4:
        walkEnd(s);
        break;
    case Run1:
        forward(s, 6);
        go(s, Run2, 1, frWalkB);
        break;
    case Run2:
        forward(s, 6);
        go(s, Run3, 1, frWalkC);
        break;
    case Run3:
        forward(s, 6);
        go(s, Run4, 1, frWalkD);
        break;
    case Run4:
        runEnd(s);
        break;
    case Tumble1:
    case Tumble2:
    case Tumble3:
        tumble(s);
        break;
    case Bleat:
        go(s, Stand, 4, frStand);
        break;
    case Fidget1:
        go(s, Fidget2, 4, frFidgetB);
        break;
    case Fidget2:
        go(s, Fidget3, 2, frFidgetA);
        break;
    case Fidget3:
        go(s, FidgetLoop1, 2, frLoopA);
        break;
    case FidgetLoop1:
        go(s, FidgetLoop2, 2, frLoopB);
        break;
    case FidgetLoop2:
        go(s, FidgetLoop3, 2, frLoopC);
        break;
    case FidgetLoop3:
        fidgetLoopEnd(s);
        break;
    case LeapInPlace:
    case LeapForward:
    case LeapBack:
        leapStep(s);
        break;
    case PeekHighHidden:
        peekHighHidden(s);
        break;
    case PeekHighAppear1:
        go(s, PeekHighAppear2, 2, frPeekB);
        break;
    case PeekHighAppear2:
        go(s, PeekHighLook, 4, frPeekLook);
        break;
    case PeekHighLook:
        peekLook(s, highPeek);
        break;
    case PeekHighTwitch1:
        go(s, PeekHighTwitch2, 2, frPeekTwitchB);
        break;
    case PeekHighTwitch2:
        go(s, PeekHighTwitch3, 2, frPeekTwitchA);
        break;
    case PeekHighTwitch3:
        go(s, PeekHighLook, 4, frPeekLook);
        break;
    case PeekHighBleat:
        go(s, PeekHighLook, 4, frPeekLook);
        break;
    case PeekHighVanish1:
        go(s, PeekHighVanish2, 2, frPeekA);
        break;
    case PeekHighVanish2:
        go(s, PeekHighHidden, 4);
        break;
    case PeekHighDrop:
        go(s, PeekHighFall, 1);
        break;
    case PeekHighFall:
        highFall(s);
        break;
    case PeekLowHidden:
        peekLowHidden(s);
        break;
    case PeekLowAppear1:
        go(s, PeekLowAppear2, 2, frPeekB);
        break;
    case PeekLowAppear2:
        go(s, PeekLowLook, 4, frPeekLook);
        break;
    case PeekLowLook:
        peekLook(s, lowPeek);
        break;
    case PeekLowTwitch1:
        go(s, PeekLowTwitch2, 2, frPeekTwitchB);
        break;
    case PeekLowTwitch2:
        go(s, PeekLowTwitch3, 2, frPeekTwitchA);
        break;
    case PeekLowTwitch3:
        go(s, PeekLowLook, 4, frPeekLook);
        break;
    case PeekLowBleat:
        go(s, PeekLowLook, 4, frPeekLook);
        break;
    case PeekLowVanish1:
        go(s, PeekLowVanish2, 2, frPeekA);
        break;
    case PeekLowVanish2:
        go(s, PeekLowHidden, 4);
        break;
    case PeekLowEmerge1:
        go(s, PeekLowEmerge2, 1);
        break;
    case PeekLowEmerge2:
        // The step-out always goes 20 pixels left, whichever way it faces.
        s.x -= 20;
        go(s, Walk1, 2, frWalkA);
        break;
    default:
        break;
    }
}

void stepSheep(Actor& s)
{
    s.timer -= 1;
    if (s.timer > 0)
        return;
    runStep(s);
    if (s.state != Absent && s.isOffScreen()) {
        s.state = Absent;
        s.row = randomInRange(0, 2);
        s.timer = randomInRange(0, 300);
    }
}

const Frame& shadowFrame(int32_t state, int32_t vy)
{
    switch (state) {
    case Walk1:
    case Run1:
        return frShadowWalkA;
    case Walk2:
    case Run2:
        return frShadowWalkB;
    case Walk3:
    case Run3:
        return frShadowWalkC;
    case Walk4:
    case Run4:
        return frShadowWalkD;
    case Fidget1:
    case Fidget3:
        return frShadowFidgetA;
    case Fidget2:
        return frShadowFidgetB;
    case Tumble1:
    case PeekHighFall:
        return frShadowTumbleA;
    case Tumble2:
        return frShadowTumbleB;
    case Tumble3:
        return frShadowTumbleC;
    case LeapInPlace:
    case LeapForward:
    case LeapBack:
        if (vy > 5)
            return frShadowLeapUp;
        if (vy >= -5)
            return frShadowLeapTop;
        return frShadowLeapDown;
    default:
        return frShadowStand;
    }
}

} // namespace

void updateSheep()
{
    if (!gameRunning)
        return;
    for (Actor& s : sheep)
        stepSheep(s);
}

void randomBleat()
{
    static constexpr GameSound bleats[3] = {GameBaa, GameBaa2, GameBaa3};
    playSound(bleats[randomInRange(0, 2)]);
}

bool isSheepShown(int32_t state)
{
    return state != Absent && state != PeekHighHidden && state != PeekHighDrop && state != PeekLowHidden &&
           state != PeekLowEmerge1;
}

void setShadowFrame(int shadowIndex, int32_t sheepState, int32_t sheepVy)
{
    setFrame(shadowSprites[shadowIndex], shadowFrame(sheepState, sheepVy));
}
