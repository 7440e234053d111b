// The game's own random numbers: a 15-bit linear congruential generator and
// a fixed floating-point formula, both part of the game's behaviour.
#pragma once

#include <cstdint>

void seedRandom(uint32_t seed);
int32_t randomInRange(int32_t lo, int32_t hi);
