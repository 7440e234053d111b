// A clean pasture for the game's unit tests: the flags at their start
// values, the sheep parked so only the one under test moves.
#pragma once

#include "game/actor.h"
#include "game/frames.h"
#include "game/world.h"
#include "state/globals.h"

#include <gtest/gtest.h>

namespace testpasture {

inline void resetActor(Actor& a)
{
    a.setFrame(0, 0, 0, 0, 0, 0);
    a.x = 0;
    a.y = 0;
    a.colorKeyed = 1;
    a.mirrored = 0;
    a.state = 0;
    a.timer = 0;
    a.row = 0;
    a.vy = 0;
    a.vx = 0;
}

// A sheep standing still with a long wait: updateSheep only counts it down.
inline void park(Actor& s)
{
    resetActor(s);
    s.state = Stand;
    s.timer = 1000;
    setFrame(s, frStand);
    s.x = 300;
    s.y = 240;
    s.row = 1;
}

// Sheep i standing in frStand (108x74 picture, offsets 15 and 40).
inline Actor& standingAt(int i, int32_t x, int32_t y, uint8_t mirrored)
{
    Actor& s = sheep[i];
    s.state = Stand;
    setFrame(s, frStand);
    s.x = x;
    s.y = y;
    s.mirrored = mirrored;
    return s;
}

inline void resetPasture()
{
    gameRunning = 1;
    gameEnding = 0;
    lowGravity = 0;
    rubberSheep = 0;
    weapon = SniperRifle;
    shotCooldown = 0;
    targetingComputer = 0;
    for (Actor& s : sheep)
        park(s);
    for (Actor& d : debris)
        resetActor(d);
    for (Actor& c : clouds)
        resetActor(c);
    resetActor(beam);
    resetActor(explosion);
    beam.mirrored = 1;
    explosion.mirrored = 1;
}

inline bool sameFrame(const Sprite& s, const Frame& f)
{
    return s.mirrorOffsetX == f.mirrorOffsetX && s.offsetY == f.offsetY && s.srcLeft == f.left && s.srcTop == f.top &&
           s.srcRight == f.right && s.srcBottom == f.bottom;
}

class Pasture : public ::testing::Test {
  protected:
    void SetUp() override { resetPasture(); }
    void TearDown() override { resetPasture(); }
};

} // namespace testpasture
