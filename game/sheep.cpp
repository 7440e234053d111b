/*
 * Moves the sheep as state machines whose timers count down to their next step. updateSheep hands
 * each one to stepSheep; when its timer runs out, runStep looks the state up in fixedSteps and
 * leaves states without a row there to chooseStep. A step normally sets the next state, its wait
 * and its picture. A sheep that has left the screen becomes Absent, waits, and returns through
 * enterPasture.
 */
#include "game/sheep.h"

#include "game/actor.h"
#include "game/frames.h"
#include "game/random.h"
#include "game/world.h"
#include "media/sounds.h"
#include "state/globals.h"
#include "state/scene.h"

namespace {

// A new state needs its own wait: stepSheep acts whenever the timer is 0 or less, so an expired
// timer left alone would act again at the next update.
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

// One draw picks the entrance: 0-14 a high peek, 15-19 a low peek, 20-49 a run, the rest a walk.
// Runners and walkers keep the row they hold, which stepSheep draws anew when a sheep leaves.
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
    // The picture must be set by now, since the entrance from the left is worked out from it:
    // frWalkA gives 384 - 506 = -122.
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
    // The row shifts the draw so that no leap leaves rows 0 to 2. In row 0, k is 2 to 7 and never
    // means back; in row 2 it is 0 to 5 and never means forward. In row 1 it is 1 to 6, so one
    // draw in six goes each way.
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
    // leapStep has already changed the row at the top of the leap, so the tests below see the row
    // landed in. A forward leaper landing in row 1 leaps on to row 2 and then bounces in place.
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
    // A positive vy points up here and shrinks before it is applied. From a vy of 15 a sheep rises
    // 14 + 13 + ... + 1 = 105 pixels, changes row when vy reaches 0, then falls by 1, 2, 3 and so
    // on to the new row's ground.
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
    // A positive vy points down here, the opposite of leapStep, and it is applied before it
    // changes.
    s.y += s.vy;
    s.vy += 1;
}

void highFall(Actor& s)
{
    fall(s);
    // The speed starts at 0, so a drop from y 60 moves 0, 1, 2 and so on up to 19 pixels and ends
    // at 250, the first position not above the line.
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
    // For a sheep thrown upwards, with a negative vy, this is the top of the arc. The tumble has
    // no landing; stepSheep ends it once the sheep is off screen.
    if (s.vy == 0)
        s.row = 2;
    s.timer = 1;
}

void standStep(Actor& s)
{
    // The bounds are cumulative: 21 to 100 keeps the sheep standing, about four draws in five.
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
    // The fourth step of the cycle; with the three walking rows of fixedSteps it makes 12 pixels.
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
    int32_t twitch1, bleat, vanish1;
};
constexpr PeekStates highPeek = {PeekHighTwitch1, PeekHighBleat, PeekHighVanish1};
constexpr PeekStates lowPeek = {PeekLowTwitch1, PeekLowBleat, PeekLowVanish1};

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
        // highFall builds on vy, and a sheep that leapt or tumbled earlier may still hold its old
        // speed.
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

// The step-out always goes 20 pixels left, whichever way it faces.
void stepOut(Actor& s)
{
    s.x -= 20;
    go(s, Walk1, 2, frWalkA);
}

// The steps that always go the same way: from a state, after walking
// forward, to the next with its wait and its picture (none keeps the one
// showing).
struct FixedStep {
    int32_t from, to, timer;
    const Frame* frame;
    int32_t walk; // pixels
};

// The timer is the wait in the state entered, not the one left. A sheep in Walk1 whose wait is
// over moves 3 pixels, shows frWalkB as Walk2 and stays so for 2 updates.
constexpr FixedStep fixedSteps[] = {
    {StandCycle1, StandCycle2, 2, &frCycleB, 0},
    {StandCycle2, StandCycle3, 2, &frCycleA, 0},
    {StandCycle3, Stand, 4, &frStand, 0},
    {Walk1, Walk2, 2, &frWalkB, 3},
    {Walk2, Walk3, 2, &frWalkC, 3},
    {Walk3, Walk4, 2, &frWalkD, 3},
    {Run1, Run2, 1, &frWalkB, 6},
    {Run2, Run3, 1, &frWalkC, 6},
    {Run3, Run4, 1, &frWalkD, 6},
    {Bleat, Stand, 4, &frStand, 0},
    {Fidget1, Fidget2, 4, &frFidgetB, 0},
    {Fidget2, Fidget3, 2, &frFidgetA, 0},
    {Fidget3, FidgetLoop1, 2, &frLoopA, 0},
    {FidgetLoop1, FidgetLoop2, 2, &frLoopB, 0},
    {FidgetLoop2, FidgetLoop3, 2, &frLoopC, 0},
    {PeekHighAppear1, PeekHighAppear2, 2, &frPeekB, 0},
    {PeekHighAppear2, PeekHighLook, 4, &frPeekLook, 0},
    {PeekHighTwitch1, PeekHighTwitch2, 2, &frPeekTwitchB, 0},
    {PeekHighTwitch2, PeekHighTwitch3, 2, &frPeekTwitchA, 0},
    {PeekHighTwitch3, PeekHighLook, 4, &frPeekLook, 0},
    {PeekHighBleat, PeekHighLook, 4, &frPeekLook, 0},
    {PeekHighVanish1, PeekHighVanish2, 2, &frPeekA, 0},
    {PeekHighVanish2, PeekHighHidden, 4, nullptr, 0},
    {PeekHighDrop, PeekHighFall, 1, nullptr, 0},
    {PeekLowAppear1, PeekLowAppear2, 2, &frPeekB, 0},
    {PeekLowAppear2, PeekLowLook, 4, &frPeekLook, 0},
    {PeekLowTwitch1, PeekLowTwitch2, 2, &frPeekTwitchB, 0},
    {PeekLowTwitch2, PeekLowTwitch3, 2, &frPeekTwitchA, 0},
    {PeekLowTwitch3, PeekLowLook, 4, &frPeekLook, 0},
    {PeekLowBleat, PeekLowLook, 4, &frPeekLook, 0},
    {PeekLowVanish1, PeekLowVanish2, 2, &frPeekA, 0},
    {PeekLowVanish2, PeekLowHidden, 4, nullptr, 0},
    {PeekLowEmerge1, PeekLowEmerge2, 1, nullptr, 0},
};

// A second row for a state would never be reached.
static_assert([] {
    for (const FixedStep& a : fixedSteps) {
        int rows = 0;
        for (const FixedStep& b : fixedSteps)
            rows += a.from == b.from;
        if (rows != 1)
            return false;
    }
    return true;
}());

const FixedStep* fixedStepFrom(int32_t state)
{
    for (const FixedStep& step : fixedSteps) {
        if (step.from == state)
            return &step;
    }
    return nullptr;
}

// The states that choose their way on, by chance or by where the sheep is.
void chooseStep(Actor& s)
{
    switch (s.state) {
    case Absent:
        // While the game is ending, absent sheep stay away. Their timer is not set again, so they
        // come back here at every update.
        if (!gameEnding)
            enterPasture(s);
        break;
    case Stand:
        standStep(s);
        break;
    case Walk4:
        walkEnd(s);
        break;
    case Run4:
        runEnd(s);
        break;
    case Tumble1:
    case Tumble2:
    case Tumble3:
        tumble(s);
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
    case PeekHighLook:
        peekLook(s, highPeek);
        break;
    case PeekHighFall:
        highFall(s);
        break;
    case PeekLowHidden:
        peekLowHidden(s);
        break;
    case PeekLowLook:
        peekLook(s, lowPeek);
        break;
    case PeekLowEmerge2:
        stepOut(s);
        break;
    default:
        break;
    }
}

void runStep(Actor& s)
{
    const FixedStep* step = fixedStepFrom(s.state);
    if (!step) {
        chooseStep(s);
        return;
    }
    forward(s, step->walk);
    if (step->frame)
        go(s, step->to, step->timer, *step->frame);
    else
        go(s, step->to, step->timer);
}

void stepSheep(Actor& s)
{
    // A timer of 2 acts on the second update from now; 1 and 0 both act on the next.
    s.timer -= 1;
    if (s.timer > 0)
        return;
    runStep(s);
    // Tested only after a step, not while waiting. The row drawn here is the one a walking or
    // running sheep comes back in.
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
        // These bounds must match those in leapStep, or the shadow would not fit the sheep's
        // picture.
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
    // The index stays within the array: the lowest raw value gives about -0.0003, which truncates
    // to 0, and the highest about 2.9997, which gives 2.
    static constexpr GameSound bleats[3] = {GameBaa, GameBaa2, GameBaa3};
    playSound(bleats[randomInRange(0, 2)]);
}

// PeekHighDrop and PeekLowEmerge1 count as hidden although their pictures are already set; each
// lasts one update, and the sheep shows from the state that follows.
bool isSheepShown(int32_t state)
{
    return state != Absent && state != PeekHighHidden && state != PeekHighDrop && state != PeekLowHidden &&
           state != PeekLowEmerge1;
}

// Changes only the picture; the shadow's position and facing are not touched, and the index is not
// checked.
void setShadowFrame(int shadowIndex, int32_t sheepState, int32_t sheepVy)
{
    setFrame(shadowSprites[shadowIndex], shadowFrame(sheepState, sheepVy));
}
