// The game's random numbers: the generator's steps and the floating-point
// formula with its edge values.
#include "draws.h"
#include "game/random.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using testdraws::seedBefore;

// Makes the next draw use the raw value r; `high` sets the bits that the
// generator must drop (bit 31 and the low 16).
void nextRawIs(int32_t r, bool high = false)
{
    uint32_t state = static_cast<uint32_t>(r) << 16;
    if (high)
        state |= 0x8000FFFFu;
    seedRandom(seedBefore(state));
}

struct EdgeCase {
    int32_t lo;
    int32_t hi;
    int32_t raw;
    int32_t expected;
};

class RandomEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(RandomEdges, RawValueGivesTheFormulasResult)
{
    const EdgeCase& c = GetParam();
    nextRawIs(c.raw);
    EXPECT_EQ(randomInRange(c.lo, c.hi), c.expected);
    nextRawIs(c.raw, true);
    EXPECT_EQ(randomInRange(c.lo, c.hi), c.expected) << "the generator keeps only bits 16 to 30";
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomEdges,
                         ::testing::Values(
                             // (0, 2) stays in 0..2 at both ends.
                             EdgeCase{0, 2, 0, 0}, EdgeCase{0, 2, 32767, 2},
                             // (0, 100): 0 up to raw 327, 100 from raw 32446.
                             EdgeCase{0, 100, 327, 0}, EdgeCase{0, 100, 328, 1}, EdgeCase{0, 100, 32445, 99},
                             EdgeCase{0, 100, 32446, 100}, EdgeCase{0, 100, 32767, 100},
                             // A range above 0 gives lo - 1 for raw 0..3.
                             EdgeCase{10, 25, 0, 9}, EdgeCase{10, 25, 3, 9}, EdgeCase{10, 25, 4, 10},
                             EdgeCase{10, 25, 32767, 25},
                             // A range across 0 truncates toward zero.
                             EdgeCase{-10, 10, 0, -10}, EdgeCase{-10, 10, 3, -10}, EdgeCase{-10, 10, 4, -9},
                             EdgeCase{-10, 10, 16383, 0}, EdgeCase{-10, 10, 32767, 10}, EdgeCase{-30, 60, 0, -30},
                             EdgeCase{350, 600, 32767, 600}));

TEST(Random, SuccessiveDrawsFollowTheGenerator)
{
    // Each draw moves the 32-bit state on by g * 214013 + 2531011 and uses
    // bits 16 to 30 of the new state.
    uint32_t state = 0x12345678u;
    seedRandom(seedBefore(state));
    for (int i = 0; i < 6; ++i) {
        const int32_t raw = static_cast<int32_t>((state >> 16) & 0x7FFF);
        const double expected = 32768.0 * (raw * 3.0518509447574615e-05 - 0.0001);
        EXPECT_EQ(randomInRange(0, 32767), static_cast<int32_t>(expected)) << "draw " << i;
        state = state * testdraws::multiplier + testdraws::increment;
    }
}

TEST(Random, SameSeedSameSequence)
{
    seedRandom(1766382000u);
    std::vector<int32_t> first;
    for (int i = 0; i < 8; ++i)
        first.push_back(randomInRange(0, 300));
    seedRandom(1766382000u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(randomInRange(0, 300), first[i]);
}

TEST(Random, ZeroIsTwiceAsLikelyAcrossZero)
{
    std::map<int32_t, int> counts;
    for (int32_t r = 0; r <= 32767; ++r) {
        nextRawIs(r);
        ++counts[randomInRange(-10, 10)];
    }
    EXPECT_EQ(counts[-10], 4);
    EXPECT_NEAR(counts[0], 2 * counts[1], counts[1] / 10);
    EXPECT_NEAR(counts[0], 2 * counts[-1], counts[-1] / 10);
    EXPECT_EQ(counts.begin()->first, -10);
    EXPECT_EQ(counts.rbegin()->first, 10);
}

} // namespace
