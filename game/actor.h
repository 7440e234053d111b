// Every moving thing of the pasture: a sprite with a state, a step
// countdown, a depth row and two speeds.
#pragma once

#include "game/frames.h"
#include "media/sprite.h"
#include "state/scene.h"

#include <windows.h>

#include <cstdint>

inline void setFrame(Sprite& sprite, const Frame& frame)
{
    sprite.setFrame(frame.mirrorOffsetX, frame.offsetY, frame.left, frame.top, frame.right, frame.bottom);
}

// The frame's place in its pool as a rectangle with exclusive right and bottom.
constexpr RECT poolRect(const Frame& frame)
{
    return RECT{frame.left, frame.top, frame.right + 1, frame.bottom + 1};
}

class Actor : public Sprite {
  public:
    Actor();

    int32_t state;
    int32_t timer;
    int32_t row;
    int32_t vy;
    int32_t vx;
};

// One space of state numbers for every kind of actor.
enum ActorState : int32_t {
    Absent = 0,
    Stand = 2,
    StandCycle1,
    StandCycle2,
    StandCycle3,
    Walk1,
    Walk2,
    Walk3,
    Walk4,
    Run1,
    Run2,
    Run3,
    Run4,
    Tumble1,
    Tumble2,
    Tumble3,
    Bleat,
    Fidget1,
    Fidget2,
    Fidget3,
    FidgetLoop1,
    FidgetLoop2,
    FidgetLoop3,
    LeapInPlace,
    LeapForward,
    LeapBack,
    PeekHighHidden,
    PeekHighAppear1,
    PeekHighAppear2,
    PeekHighLook,
    PeekHighTwitch1,
    PeekHighTwitch2,
    PeekHighTwitch3,
    PeekHighBleat,
    PeekHighVanish1,
    PeekHighVanish2,
    PeekHighDrop,
    PeekHighFall,
    PeekLowHidden,
    PeekLowAppear1,
    PeekLowAppear2,
    PeekLowLook,
    PeekLowTwitch1,
    PeekLowTwitch2,
    PeekLowTwitch3,
    PeekLowBleat,
    PeekLowVanish1,
    PeekLowVanish2,
    PeekLowEmerge1,
    PeekLowEmerge2, // 50
    DebrisA = 51,
    DebrisB,
    Explode1,
    Explode2,
    Explode3,
    Explode4,
    Beam1,
    Beam2,
    Beam3,
    Beam4, // 60
};
constexpr int32_t Waiting = 0;  // a cloud waiting to appear
constexpr int32_t Drifting = 1; // a cloud on its way across the sky

extern Actor clouds[5];
extern Actor beam;
extern Actor explosion;
extern Actor sheep[sheepCount];
extern Actor debris[15];
