// The sheep's state machine.
#pragma once

#include <cstdint>

void updateSheep();
void randomBleat();
// Sets a shadow sprite's frame for a sheep's state (and vy in the leaps).
void setShadowFrame(int shadowIndex, int32_t sheepState, int32_t sheepVy);
