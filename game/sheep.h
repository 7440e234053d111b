// The sheep's state machine.
#pragma once

#include <cstdint>

void updateSheep();
void randomBleat();
// False in the states in which a sheep is not drawn (absent, the two hidden
// peeks and the one-frame starts of a drop and a step-out); the point
// weapons cannot hit it then.
bool isSheepShown(int32_t state);
// Sets a shadow sprite's frame for a sheep's state (and vy in the leaps).
void setShadowFrame(int shadowIndex, int32_t sheepState, int32_t sheepVy);
