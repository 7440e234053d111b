#include "game/random.h"

namespace {

// The generator's whole state; the intro seeds it once with the calendar time.
uint32_t generator = 1;

// The next 15-bit raw value, 0..32767.
int32_t nextRaw()
{
    generator = generator * 214013u + 2531011u;
    return static_cast<int32_t>((generator >> 16) & 0x7FFF);
}

} // namespace

void seedRandom(uint32_t seed)
{
    generator = seed;
}

int32_t randomInRange(int32_t lo, int32_t hi)
{
    // The multiplier is the single-precision value nearest 1/32767; the small
    // bias below zero lets lo - 1 come out for the lowest raw values, and the
    // truncation is toward zero, so a range spanning 0 favours 0.
    const double span = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
    const double s = lo + span * (nextRaw() * 3.0518509447574615e-05 - 0.0001);
    return static_cast<int32_t>(s);
}
