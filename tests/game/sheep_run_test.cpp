// A long seeded run of the three sheep, checked against the machine's
// arrows: every state is reached, each step follows an arrow of the table,
// rows stay 0..2 and a sheep keeps its facing while it is on the pasture.
#include "game/random.h"
#include "game/sheep.h"
#include "game/weapons.h"
#include "pasture.h"

#include "headless.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using testpasture::Pasture;

// The states one step may lead to, besides leaving the screen (to Absent).
const std::map<int32_t, std::set<int32_t>>& arrows()
{
    static const std::map<int32_t, std::set<int32_t>> table = {
        {0, {0, 6, 10, 27, 39}},
        {2, {2, 3, 6, 17, 18}},
        {3, {4}},
        {4, {5}},
        {5, {2}},
        {6, {7}},
        {7, {8}},
        {8, {9}},
        {9, {2, 6, 10}},
        {10, {11}},
        {11, {12}},
        {12, {13}},
        {13, {10, 24, 25, 26}},
        {14, {14}},
        {15, {15}},
        {16, {16}},
        {17, {2}},
        {18, {19}},
        {19, {20}},
        {20, {21}},
        {21, {22}},
        {22, {23}},
        {23, {2, 21}},
        {24, {10, 24}},
        {25, {10, 24, 25}},
        {26, {10, 24, 26}},
        {27, {27, 28, 37}},
        {28, {29}},
        {29, {30}},
        {30, {30, 31, 34, 35}},
        {31, {32}},
        {32, {33}},
        {33, {30}},
        {34, {30}},
        {35, {36}},
        {36, {27}},
        {37, {38}},
        {38, {6, 24, 38}},
        {39, {39, 40, 49}},
        {40, {41}},
        {41, {42}},
        {42, {42, 43, 46, 47}},
        {43, {44}},
        {44, {45}},
        {45, {42}},
        {46, {42}},
        {47, {48}},
        {48, {39}},
        {49, {50}},
        {50, {6}},
    };
    return table;
}

TEST_F(Pasture, LongRunFollowsTheArrowsAndReachesEveryState)
{
    headless::install();
    seedRandom(1766390000u);
    startGame();
    std::set<int32_t> reached;
    for (int frame = 0; frame < 60000; ++frame) {
        // Stretches with each option, and now and then a shot.
        rubberSheep = (frame / 7000) % 2;
        lowGravity = (frame / 11000) % 2;
        if (frame % 131 == 0 && sheep[frame % 3].state != Absent)
            knockSheep(frame % 3);
        Actor before[3] = {sheep[0], sheep[1], sheep[2]};
        updateSheep();
        for (int i = 0; i < 3; ++i) {
            const Actor& was = before[i];
            const Actor& is = sheep[i];
            reached.insert(is.state);
            ASSERT_GE(is.row, 0);
            ASSERT_LE(is.row, 2);
            if (was.timer > 1) {
                ASSERT_EQ(is.state, was.state) << "frame " << frame << ": stepped before its time";
            }
            if (is.state != was.state && is.state != Absent) {
                ASSERT_TRUE(arrows().at(was.state).count(is.state))
                    << "frame " << frame << ": " << was.state << " -> " << is.state;
            }
            if (was.state != Absent && is.state != Absent) {
                ASSERT_EQ(is.mirrored, was.mirrored) << "frame " << frame << " state " << was.state;
            }
        }
    }
    for (int32_t state = 0; state <= 50; ++state) {
        if (state != 1) {
            EXPECT_TRUE(reached.count(state)) << "state " << state << " never reached";
        }
    }
}

} // namespace
