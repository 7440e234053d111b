/*
 * Defines the shared actors, all of which start in state 0.
 */
#include "game/actor.h"

Actor clouds[5];
Actor beam;
Actor explosion;
Actor sheep[sheepCount];
Actor debris[15];

Actor::Actor() : state(0), timer(0), row(0), vy(0) {}
