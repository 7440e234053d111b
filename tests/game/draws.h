// Steering the game's random numbers from a test: seeds that make the next
// draws come out as a case needs them.
#pragma once

#include "game/random.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace testdraws {

// One draw of randomInRange (lo, hi) whose result must lie in min..max.
struct Draw {
    int32_t lo;
    int32_t hi;
    int32_t min;
    int32_t max;
};

inline Draw exactly(int32_t lo, int32_t hi, int32_t value)
{
    return {lo, hi, value, value};
}

inline Draw any(int32_t lo, int32_t hi)
{
    return {lo, hi, INT32_MIN, INT32_MAX};
}

// The generator's multiplier and increment, to steer it to a raw value.
constexpr uint32_t multiplier = 214013u;
constexpr uint32_t increment = 2531011u;

inline uint32_t inverseOfMultiplier()
{
    uint32_t inverse = multiplier; // correct to 3 bits; each round doubles that
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - multiplier * inverse;
    return inverse;
}

// The seed after which the generator's next state is `state`.
inline uint32_t seedBefore(uint32_t state)
{
    return (state - increment) * inverseOfMultiplier();
}

// Seeds the generator so that the draws, made in this order, fall in their
// ranges; returns what each gives, and one more value of randomInRange
// (0, 32767) after them, by which a test sees that no other draw was made.
inline std::vector<int32_t> seedFor(const std::vector<Draw>& draws)
{
    for (uint32_t seed = 1; seed < 50'000'000u; ++seed) {
        seedRandom(seed);
        bool fits = true;
        for (const Draw& d : draws) {
            const int32_t v = randomInRange(d.lo, d.hi);
            if (v < d.min || v > d.max) {
                fits = false;
                break;
            }
        }
        if (!fits)
            continue;
        seedRandom(seed);
        std::vector<int32_t> values;
        for (const Draw& d : draws)
            values.push_back(randomInRange(d.lo, d.hi));
        values.push_back(randomInRange(0, 32767));
        seedRandom(seed);
        return values;
    }
    throw std::runtime_error("no seed gives these draws");
}

// The value the next draw after a step must give if the step made exactly
// the draws it was seeded for.
inline int32_t sentinel()
{
    return randomInRange(0, 32767);
}

} // namespace testdraws
