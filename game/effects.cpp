/*
 * Moves and draws the clouds, debris, explosion and beam, one tick per call. An actor's timer
 * counts down, and its position or picture changes when the timer runs out. State 0 is the idle
 * state: a waiting cloud counts towards its return, while the others are skipped until something
 * sets their state again.
 */
#include "game/effects.h"

#include "game/actor.h"
#include "game/frames.h"
#include "game/random.h"
#include "state/scene.h"

namespace {

// Negative vy is upward: -3 shows the rising picture, -2 to 2 the turning one and 3 the falling
// one.
const Frame& debrisFrame(int32_t look, int32_t vy)
{
    if (look == DebrisA) {
        if (vy < -2)
            return frDebrisARising;
        return vy <= 2 ? frDebrisATurning : frDebrisAFalling;
    }
    if (vy < -2)
        return frDebrisBRising;
    return vy <= 2 ? frDebrisBTurning : frDebrisBFalling;
}

void flyDebris(Actor& piece)
{
    // The old speed moves the piece before gravity adds one: at vy -3 it rises 3 pixels, then
    // holds -2 and turns.
    piece.x += piece.vx;
    piece.y += piece.vy;
    piece.vy += 1;
    // From the top of its flight on, a piece falls in front of everything.
    if (piece.vy == 0)
        piece.row = 2;
    piece.timer = 1;
    setFrame(piece, debrisFrame(piece.state, piece.vy));
}

void enterSky(Actor& cloud)
{
    cloud.state = Drifting;
    cloud.timer = 2;
    cloud.x = sceneRight;
    cloud.y = randomInRange(-5, 150);
    setFrame(cloud, frClouds[randomInRange(0, 5)]);
}

void stepCloud(Actor& cloud)
{
    cloud.timer -= 1;
    if (cloud.state == Waiting) {
        if (cloud.timer > 0)
            return;
        enterSky(cloud);
        cloud.draw();
        return;
    }
    if (cloud.timer > 0) {
        cloud.draw();
        return;
    }
    // Reached on every second call, so a cloud drifts one pixel in two ticks.
    cloud.x -= 1;
    if (cloud.isOffScreen()) {
        cloud.state = Waiting;
        cloud.timer = randomInRange(0, 100);
        return;
    }
    cloud.draw();
    cloud.timer = 2;
}

// Shows the current picture, then moves on to the next after `frameTime`
// frames; the last picture ends the effect.
void stepEffect(Actor& effect, int32_t firstState, const Frame (&frames)[4], int32_t frameTime)
{
    if (effect.state == 0)
        return;
    effect.draw();
    effect.timer -= 1;
    if (effect.timer > 0)
        return;
    // For the explosion's last picture this is 56 - 53 + 1 = 4, past the end of `frames`, so the
    // effect stops.
    const int32_t next = effect.state - firstState + 1;
    if (next >= 4) {
        effect.state = 0;
        return;
    }
    effect.state = firstState + next;
    setFrame(effect, frames[next]);
    effect.timer = frameTime;
}

} // namespace

void updateDebrisRow(int32_t row)
{
    for (Actor& piece : debris) {
        if (piece.row != row || piece.state == 0)
            continue;
        piece.timer -= 1;
        if (piece.timer <= 0 && (piece.state == DebrisA || piece.state == DebrisB))
            flyDebris(piece);
        if (piece.isOffScreen())
            piece.state = 0;
        else
            piece.draw();
    }
}

void updateClouds()
{
    for (Actor& cloud : clouds)
        stepCloud(cloud);
}

void scatterClouds()
{
    for (Actor& cloud : clouds) {
        // enterSky does not set this, so a returning cloud relies on the value given here.
        cloud.colorKeyed = 1;
        cloud.state = Drifting;
        cloud.timer = 2;
        cloud.x = randomInRange(0, sceneRight);
        cloud.y = randomInRange(-5, 150);
        setFrame(cloud, frClouds[randomInRange(0, 2)]);
    }
}

void updateExplosion()
{
    stepEffect(explosion, Explode1, frExplode, 2);
}

void updateBeam()
{
    stepEffect(beam, Beam1, frBeam, 1);
}
