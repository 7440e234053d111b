// How sheep come onto the pasture and leave it, take off from a run and fly
// through a leap, with and without Rubber Sheep and Low Gravity.
#include "draws.h"
#include "game/sheep.h"
#include "pasture.h"

#include <gtest/gtest.h>

namespace {

using testdraws::any;
using testdraws::Draw;
using testdraws::exactly;
using testpasture::Pasture;
using testpasture::sameFrame;

// The 0..100 draw with which a step chooses what comes next, pinned to one value.
Draw r(int32_t value)
{
    return exactly(0, 100, value);
}

// A timer of 1 makes the next updateSheep take a step instead of counting down. The position of
// 1000, 1000 is far from the places a sheep enters at, so an entry that forgot to set x or y would
// show.
Actor& absentSheep(int32_t row)
{
    Actor& s = sheep[0];
    s.state = Absent;
    s.timer = 1;
    s.row = row;
    s.x = 1000;
    s.y = 1000;
    return s;
}

// seedFor returns the value of each listed draw in order, plus one more at the back: the draw that
// must come next. With an empty list, a matching sentinel therefore proves that the update drew no
// random number while the game ends.
TEST_F(Pasture, AbsentSheepStaysAwayWhileTheGameEnds)
{
    gameEnding = 1;
    Actor& s = absentSheep(1);
    const std::vector<int32_t> values = testdraws::seedFor({});
    updateSheep();
    EXPECT_EQ(s.state, Absent);
    EXPECT_EQ(testdraws::sentinel(), values.back());
}

TEST_F(Pasture, AbsentSheepWalksOrRunsInFromASide)
{
    struct Case {
        int32_t r, side, row;
        int32_t wantState, wantTimer, wantX;
        uint8_t wantMirrored;
    };
    // The cases sit on the edges of the bands: 20 and 49 run, 50 and 100 walk, while 14, 15 and 19
    // in the next two tests give peeks. Side 1 enters at the right facing left, side 0 at the left
    // facing right. At x 639 one column of the 640 shows; at -122 one column is left too, since
    // -123 counts as gone in the leaving test below.
    for (const Case& c : {Case{20, 1, 0, Run1, 1, 639, 1}, Case{49, 0, 1, Run1, 1, -122, 0},
                          Case{50, 1, 2, Walk1, 2, 639, 1}, Case{100, 0, 0, Walk1, 2, -122, 0}}) {
        Actor& s = absentSheep(c.row);
        const std::vector<int32_t> values = testdraws::seedFor({r(c.r), exactly(0, 1, c.side)});
        updateSheep();
        EXPECT_EQ(s.state, c.wantState);
        EXPECT_EQ(s.timer, c.wantTimer);
        EXPECT_TRUE(sameFrame(s, frWalkA));
        EXPECT_EQ(s.x, c.wantX);
        EXPECT_EQ(s.y, rowGroundY[c.row]);
        EXPECT_EQ(s.row, c.row);
        EXPECT_EQ(s.mirrored, c.wantMirrored);
        EXPECT_FALSE(s.isOffScreen()) << "an entering sheep shows at least one column";
        EXPECT_EQ(testdraws::sentinel(), values.back());
    }
}

TEST_F(Pasture, AbsentSheepPeeksHighOnTheFrontRow)
{
    for (int32_t facing : {0, 1}) {
        Actor& s = absentSheep(0);
        // The order of the list is part of the test: choice, x, y, then facing. So v[1] and v[2]
        // are the place and v[3] the facing. The sheep starts on row 0 to show that a peek moves
        // it to row 2.
        const std::vector<int32_t> v =
            testdraws::seedFor({exactly(0, 100, 14), any(350, 600), any(-30, 60), exactly(0, 1, facing)});
        updateSheep();
        EXPECT_EQ(s.state, PeekHighHidden);
        EXPECT_EQ(s.timer, 4);
        EXPECT_TRUE(sameFrame(s, frPeekA));
        EXPECT_EQ(s.row, 2);
        EXPECT_EQ(s.x, v[1]);
        EXPECT_EQ(s.y, v[2]);
        EXPECT_EQ(s.mirrored, facing == 0) << "0 faces left";
        EXPECT_EQ(testdraws::sentinel(), v.back());
    }
}

TEST_F(Pasture, AbsentSheepPeeksLowAtEitherPlace)
{
    struct Case {
        int32_t r, c;
        Draw x;
    };
    // The second draw picks the place and with it the range of the x draw: 1 gives 10..30, 0 gives
    // 400..500. The height is fixed at 240, so unlike the high peek there is no draw for y.
    for (const Case& c : {Case{15, 1, any(10, 30)}, Case{19, 0, any(400, 500)}}) {
        Actor& s = absentSheep(0);
        const std::vector<int32_t> v = testdraws::seedFor({r(c.r), exactly(0, 1, c.c), c.x, any(0, 1)});
        updateSheep();
        EXPECT_EQ(s.state, PeekLowHidden);
        EXPECT_EQ(s.timer, 4);
        EXPECT_TRUE(sameFrame(s, frPeekA));
        EXPECT_EQ(s.row, 2);
        EXPECT_EQ(s.x, v[2]);
        EXPECT_EQ(s.y, 240);
        EXPECT_EQ(s.mirrored, v[3] == 0);
        EXPECT_EQ(testdraws::sentinel(), v.back());
    }
}

TEST_F(Pasture, SheepLeavingTheScreenBecomesAbsentWithANewRowAndWait)
{
    struct Case {
        const char* name;
        int32_t state, x, y, vy;
        uint8_t mirrored;
    };
    // Each sheep starts just inside and its own step takes it out: 638 + 3 = 641 on the right,
    // -120 - 3 = -123 on the left, and 470 + 15 = 485 below the 480 lines of the screen.
    for (const Case& c : {Case{"right edge", Walk1, 638, 240, 0, 0}, Case{"left edge", Walk1, -120, 240, 0, 1},
                          Case{"bottom", Tumble1, 300, 470, 15, 0}}) {
        SCOPED_TRACE(c.name);
        Actor& s = sheep[1];
        s.state = c.state;
        s.timer = 1;
        setFrame(s, frWalkA);
        s.x = c.x;
        s.y = c.y;
        s.vx = 0;
        s.vy = c.vy;
        s.mirrored = c.mirrored;
        // The new row is drawn before the wait. The wait goes into the timer, which then counts
        // down to the next try at entering.
        const std::vector<int32_t> v = testdraws::seedFor({any(0, 2), any(0, 300)});
        updateSheep();
        EXPECT_EQ(s.state, Absent);
        EXPECT_EQ(s.row, v[0]);
        EXPECT_EQ(s.timer, v[1]);
        EXPECT_EQ(testdraws::sentinel(), v.back());
    }
}

TEST_F(Pasture, OnlyASteppedSheepIsTestedForLeaving)
{
    Actor& s = sheep[1];
    s.state = Walk2;
    s.timer = 3;
    // 700 is already beyond the right edge, yet with the timer at 3 the update just counts down to
    // 2 and leaves the sheep where it is.
    s.x = 700;
    updateSheep();
    EXPECT_EQ(s.state, Walk2);
    EXPECT_EQ(s.timer, 2);
    EXPECT_EQ(s.x, 700);
}

TEST_F(Pasture, SheepAboveTheTopIsStillOnThePasture)
{
    Actor& s = sheep[1];
    s.state = Tumble1;
    s.timer = 1;
    setFrame(s, frTumbleA);
    s.x = 300;
    // A tumble adds vy to y, so a negative vy rises: -500 - 30 = -530. There is no exit at the
    // top, because a sheep thrown that high has to come down again.
    s.y = -500;
    s.vy = -30;
    updateSheep();
    EXPECT_EQ(s.state, Tumble1);
    EXPECT_EQ(s.y, -530);
}

TEST_F(Pasture, NothingMovesWithoutAGame)
{
    // Without a running game even the timer stands still, so a sheep due for a step keeps waiting
    // for it.
    gameRunning = 0;
    Actor& s = sheep[1];
    s.state = Run1;
    s.timer = 1;
    updateSheep();
    EXPECT_EQ(s.state, Run1);
    EXPECT_EQ(s.timer, 1);
    EXPECT_EQ(s.x, 300);
}

// Take-off: k = d + 2 - row picks the leap.
struct TakeOffCase {
    // Row 0 is the farthest row and d the second draw, 0..5, made once the first has chosen a
    // leap.
    int32_t row, d;
    int32_t wantState, wantVy;
};

class TakeOff : public Pasture, public ::testing::WithParamInterface<TakeOffCase> {};

TEST_P(TakeOff, RowAndDrawPickTheLeap)
{
    const TakeOffCase& c = GetParam();
    for (int32_t low : {0, 1}) {
        lowGravity = low;
        Actor& s = sheep[2];
        s.state = Run4;
        s.timer = 1;
        s.row = c.row;
        s.x = 300;
        s.y = rowGroundY[c.row];
        s.mirrored = 0;
        // A first draw of 4 takes off, while 5 keeps running in the step table of the other test
        // file. The take-off step still makes its run move, so x goes from 300 to 306.
        const std::vector<int32_t> v = testdraws::seedFor({exactly(0, 100, 4), exactly(0, 5, c.d)});
        updateSheep();
        EXPECT_EQ(s.state, c.wantState);
        // Low Gravity triples the starting speed, 15 to 45 and 20 to 60, and leaves the choice of
        // leap as it was.
        EXPECT_EQ(s.vy, low ? 3 * c.wantVy : c.wantVy);
        EXPECT_EQ(s.timer, 1);
        EXPECT_TRUE(sameFrame(s, frLeapUp));
        EXPECT_EQ(s.x, 306);
        EXPECT_EQ(s.row, c.row) << "the row changes only at the top";
        EXPECT_EQ(testdraws::sentinel(), v.back());
    }
}

// With k = d + 2 - row, 0 and 1 leap back, 2 to 5 leap in place and 6 or more leap forward. Row 0
// has k of 2 to 7 and so never leaps back; row 2 has k of 0 to 5 and so never leaps forward. That
// keeps the row within 0..2. For example, row 1 with d 5 gives k 6, a leap forward to row 2.
INSTANTIATE_TEST_SUITE_P(Table, TakeOff,
                         ::testing::Values(TakeOffCase{0, 0, LeapInPlace, 15}, TakeOffCase{0, 3, LeapInPlace, 15},
                                           TakeOffCase{0, 4, LeapForward, 15}, TakeOffCase{0, 5, LeapForward, 15},
                                           TakeOffCase{1, 0, LeapBack, 20}, TakeOffCase{1, 1, LeapInPlace, 15},
                                           TakeOffCase{1, 4, LeapInPlace, 15}, TakeOffCase{1, 5, LeapForward, 15},
                                           TakeOffCase{2, 0, LeapBack, 20}, TakeOffCase{2, 1, LeapBack, 20},
                                           TakeOffCase{2, 2, LeapInPlace, 15}, TakeOffCase{2, 5, LeapInPlace, 15}));

// A whole leap, step by step until it has landed.
struct Flight {
    // y grows downwards, so the highest point is the smallest y and the search starts from a huge
    // one.
    int32_t highest = 1 << 30;
    int32_t steps = 0;
};

// Steps until the state differs from the one at the start. Use it with Rubber Sheep off: a bounce
// in place keeps the same state, and the flight would then run to the limit of 1000 steps.
Flight flyUntilLanded(Actor& s)
{
    Flight f;
    const int32_t leap = s.state;
    while (s.state == leap && f.steps < 1000) {
        updateSheep();
        ++f.steps;
        if (s.y < f.highest)
            f.highest = s.y;
    }
    return f;
}

// Puts sheep[0] in the air at its row's ground line. In a leap a positive vy rises, the opposite
// of a tumble. The tests set x afterwards to suit the distance they need.
Actor& leaper(int32_t state, int32_t row, int32_t vy)
{
    Actor& s = sheep[0];
    s.state = state;
    s.timer = 1;
    s.row = row;
    s.vy = vy;
    s.x = -500; // far off the left, facing right: the leap stays "on" the pasture
    s.y = rowGroundY[row];
    setFrame(s, frLeapUp);
    return s;
}

TEST_F(Pasture, LeapsRiseTheirHeightAndLandOnTheirNewRow)
{
    struct Case {
        int32_t state, row, vy;
        int32_t wantHighest, wantRow, wantSteps;
    };
    // Each step lowers vy by one and then moves by it, so 15 rises 14 + 13 + ... + 1 = 105 and 20
    // rises 190. In place that is 14 steps up, one at rest and 14 down, 29 in all. The leap back
    // peaks at y 50 and needs 15 steps to fall the 110 to row 0, so 19 + 1 + 15 = 35. The leap
    // forward falls from 55 past 240 in 19 steps, giving 34.
    for (const Case& c : {Case{LeapInPlace, 1, 15, 240 - 105, 1, 29}, Case{LeapBack, 1, 20, 240 - 190, 0, 35},
                          Case{LeapForward, 0, 15, 160 - 105, 1, 34}}) {
        Actor& s = leaper(c.state, c.row, c.vy);
        s.x = 0;
        const Flight f = flyUntilLanded(s);
        EXPECT_EQ(f.highest, c.wantHighest);
        EXPECT_EQ(s.state, Run1);
        EXPECT_EQ(s.timer, 1);
        EXPECT_TRUE(sameFrame(s, frWalkA));
        EXPECT_EQ(s.row, c.wantRow);
        EXPECT_EQ(s.y, rowGroundY[c.wantRow]) << "a landing sheep is put on its ground line";
        EXPECT_EQ(f.steps, c.wantSteps);
        // Each flight step moves 4 pixels, the landing step included.
        EXPECT_EQ(s.x, 4 * c.wantSteps);
    }
}

TEST_F(Pasture, LeapFrameFollowsTheSpeed)
{
    struct Case {
        int32_t vy;
        const Frame* want;
    };
    // The frame is chosen by the speed after the step: 7 becomes 6 and still shows the rise, 6
    // becomes 5 and shows the top, -4 becomes -5 and stays at the top, -5 becomes -6 and shows the
    // fall. At y 0 the sheep is far above its ground line, so no landing interferes.
    for (const Case& c : {Case{7, &frLeapUp}, Case{6, &frLeapTop}, Case{-4, &frLeapTop}, Case{-5, &frLeapDown}}) {
        Actor& s = leaper(LeapInPlace, 1, c.vy);
        s.x = 100;
        s.y = 0;
        updateSheep();
        EXPECT_EQ(s.vy, c.vy - 1);
        EXPECT_EQ(s.y, -(c.vy - 1));
        EXPECT_TRUE(sameFrame(s, *c.want)) << "vy " << s.vy;
        EXPECT_EQ(s.x, 104);
        EXPECT_EQ(s.timer, 1);
    }
}

TEST_F(Pasture, RubberSheepBounceRowByRowThenInPlace)
{
    struct Case {
        int32_t state, row;
        bool low;
        int32_t wantState, wantVy;
    };
    rubberSheep = 1;
    // A bounce repeats a leap back or forward while there is a further row in that direction; from
    // row 0 or row 2 it turns into a leap in place. The speed is that of a fresh take-off, tripled
    // by Low Gravity.
    for (const Case& c : {Case{LeapInPlace, 1, false, LeapInPlace, 15}, Case{LeapInPlace, 1, true, LeapInPlace, 45},
                          Case{LeapForward, 1, false, LeapForward, 15}, Case{LeapForward, 2, false, LeapInPlace, 15},
                          Case{LeapBack, 1, false, LeapBack, 20}, Case{LeapBack, 1, true, LeapBack, 60},
                          Case{LeapBack, 0, false, LeapInPlace, 15}, Case{LeapBack, 0, true, LeapInPlace, 45}}) {
        lowGravity = c.low;
        Actor& s = leaper(c.state, c.row, -14);
        s.x = 100;
        // The step turns vy -14 into -15, so y goes from 10 above the ground line to 5 below it. A
        // bounce keeps that overshoot, where a plain landing would reset it.
        s.y = rowGroundY[c.row] - 10;
        updateSheep();
        EXPECT_EQ(s.state, c.wantState);
        EXPECT_EQ(s.vy, c.wantVy);
        EXPECT_EQ(s.y, rowGroundY[c.row] + 5) << "a bounce starts where it came down";
        EXPECT_EQ(s.row, c.row);
        EXPECT_TRUE(sameFrame(s, frLeapUp));
        EXPECT_EQ(s.timer, 1);
    }
}

TEST_F(Pasture, LowGravityLeapRisesFarAboveTheScreen)
{
    // From 45 the leap climbs 44 + 43 + ... + 1 = 990, to y -660. It lasts 89 steps of 4 pixels,
    // so starting at x 0 it ends at 356, still on the screen.
    Actor& s = leaper(LeapInPlace, 2, 45);
    s.x = 0;
    const Flight f = flyUntilLanded(s);
    EXPECT_EQ(f.highest, 330 - 990);
    EXPECT_EQ(s.state, Run1);
    EXPECT_EQ(s.y, 330);
}

TEST_F(Pasture, ShadowFramesFollowTheStateAndTheLeapSpeed)
{
    struct Case {
        int32_t state, vy;
        const Frame* want;
    };
    // The speed matters to the leaps alone, with the same edges as the sheep's own leap frame: 6
    // rises, 5 to -5 is the top, -6 falls.
    for (const Case& c : {Case{Stand, 0, &frShadowStand},          Case{StandCycle3, 0, &frShadowStand},
                          Case{Bleat, 0, &frShadowStand},          Case{FidgetLoop3, 0, &frShadowStand},
                          Case{Walk1, 0, &frShadowWalkA},          Case{Run1, 0, &frShadowWalkA},
                          Case{Walk2, 0, &frShadowWalkB},          Case{Run3, 0, &frShadowWalkC},
                          Case{Walk4, 0, &frShadowWalkD},          Case{Fidget1, 0, &frShadowFidgetA},
                          Case{Fidget3, 0, &frShadowFidgetA},      Case{Fidget2, 0, &frShadowFidgetB},
                          Case{Tumble1, 0, &frShadowTumbleA},      Case{PeekHighFall, 0, &frShadowTumbleA},
                          Case{Tumble2, 0, &frShadowTumbleB},      Case{Tumble3, 0, &frShadowTumbleC},
                          Case{LeapBack, 6, &frShadowLeapUp},      Case{LeapForward, 5, &frShadowLeapTop},
                          Case{LeapInPlace, -5, &frShadowLeapTop}, Case{LeapInPlace, -6, &frShadowLeapDown}}) {
        setShadowFrame(2, c.state, c.vy);
        EXPECT_TRUE(sameFrame(shadowSprites[2], *c.want)) << "state " << c.state << " vy " << c.vy;
    }
}

TEST(SheepShown, HiddenPeeksAndOneFrameStartsAreNotDrawn)
{
    for (int32_t state = 0; state <= 50; ++state) {
        // Written as numbers so that a shifted state value fails here. 0 is Absent, 27 and 39 are
        // the hidden waits of the two peeks, and 37 and 49 are the single steps that start a drop
        // or an emergence.
        const bool hidden = state == 0 || state == 27 || state == 37 || state == 39 || state == 49;
        EXPECT_EQ(isSheepShown(state), !hidden) << "state " << state;
    }
}

} // namespace
