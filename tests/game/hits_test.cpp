// What a shot hits: the hit box, the sheep the point weapons can see, the
// rocket's distance rule, the debris thrown and how a sheep is knocked away.
#include "draws.h"
#include "game/weapons.h"
#include "pasture.h"

#include <gtest/gtest.h>

namespace {

using testdraws::any;
using testdraws::exactly;
using testpasture::Pasture;
using testpasture::sameFrame;
using testpasture::standingAt;

// The picture starts at y + 40 and is 108 by 74 pixels. The box adds the mirror offset of 15 to
// the width, so at (100, 200) it runs from 100 to 100 + 108 + 15 - 1 = 222 across and from 240 to
// 313 down, edges included.
TEST_F(Pasture, HitBoxIsWidenedByTheMirrorOffsetWhicheverWayTheSheepFaces)
{
    struct Case {
        int32_t x, y;
        bool inside;
    };
    for (uint8_t mirrored : {0, 1}) {
        standingAt(0, 100, 200, mirrored);
        for (const Case& c : {Case{100, 240, true}, Case{99, 240, false}, Case{100, 239, false}, Case{222, 313, true},
                              Case{223, 313, false}, Case{222, 314, false}, Case{160, 280, true}}) {
            EXPECT_EQ(hitTestSheep(0, c.x, c.y), c.inside) << c.x << "," << c.y << " mirrored " << int(mirrored);
        }
    }
}

// All three sheep stand on the same spot, so the index returned shows the choice: 0 while sheep 0
// can be seen, and 1, not 2, once its state is an undrawn one.
TEST_F(Pasture, FindSheepAtSkipsTheUndrawnStatesAndTakesTheLowestIndex)
{
    standingAt(0, 100, 200, 0);
    standingAt(1, 100, 200, 1);
    standingAt(2, 100, 200, 0);
    EXPECT_EQ(findSheepAt(150, 260), 0);
    for (int32_t hidden : {Absent, PeekHighHidden, PeekHighDrop, PeekLowHidden, PeekLowEmerge1}) {
        sheep[0].state = hidden;
        EXPECT_EQ(findSheepAt(150, 260), 1) << "state " << hidden;
    }
    for (int32_t shown : {Tumble1, PeekHighFall, PeekLowEmerge2, PeekHighAppear1, PeekLowLook}) {
        sheep[0].state = shown;
        EXPECT_EQ(findSheepAt(150, 260), 0) << "state " << shown;
    }
    EXPECT_EQ(findSheepAt(50, 50), -1);
}

TEST_F(Pasture, SpawnDebrisTakesTheFirstFreePieceAndFliesToItsSide)
{
    struct Case {
        int32_t look, side;
        bool low;
    };
    for (const Case& c : {Case{0, 0, false}, Case{1, 1, false}, Case{0, 1, true}}) {
        testpasture::resetPasture();
        lowGravity = c.low;
        // Pieces 0, 1 and 3 are busy, and 2 and 4 are free, so the new piece must go to 2 and
        // leave 4 alone.
        for (int i = 0; i < 4; ++i)
            debris[i].state = DebrisA;
        debris[2].state = 0;
        // The draws come in the order sideways speed, upward speed, look, side. A change of order
        // in spawnDebris would break every seeded case.
        const std::vector<int32_t> v =
            testdraws::seedFor({any(0, 7), any(10, 20), exactly(0, 1, c.look), exactly(0, 1, c.side)});
        spawnDebris(200, 150, 1);
        const Actor& p = debris[2];
        EXPECT_EQ(p.state, c.look == 0 ? DebrisA : DebrisB);
        EXPECT_TRUE(sameFrame(p, c.look == 0 ? frDebrisARising : frDebrisBRising));
        EXPECT_EQ(p.y, 140);
        EXPECT_EQ(p.timer, 1);
        EXPECT_EQ(p.row, 1);
        // Low gravity triples the upward speed: a draw of 12 gives vy -12, or -36 with it.
        EXPECT_EQ(p.vy, -v[1] * (c.low ? 3 : 1));
        EXPECT_EQ(p.vx, c.side == 1 ? -v[0] : v[0]);
        EXPECT_EQ(p.mirrored, c.side == 1);
        // The piece starts 5 pixels to the side it flies to, and its sideways speed takes the same
        // sign.
        EXPECT_EQ(p.x, c.side == 1 ? 195 : 205);
        EXPECT_EQ(debris[4].state, 0) << "only one piece a call";
        EXPECT_EQ(testdraws::sentinel(), v.back());
    }
}

TEST_F(Pasture, SpawnDebrisWithEveryPieceBusyDoesNothing)
{
    for (Actor& p : debris) {
        p.state = DebrisB;
        p.x = 7;
    }
    // With no draws asked for, v holds just the sentinel, so the last check proves that a full
    // debris list leaves the generator untouched.
    const std::vector<int32_t> v = testdraws::seedFor({});
    spawnDebris(200, 150, 1);
    for (const Actor& p : debris)
        EXPECT_EQ(p.x, 7);
    EXPECT_EQ(testdraws::sentinel(), v.back());
}

TEST_F(Pasture, KnockSheepPicksATumbleFacingAndSpeedTowardsTheMiddle)
{
    struct Case {
        int32_t k, x;
        int32_t wantState;
        const Frame* wantFrame;
        bool low;
    };
    // x 320 and 321 lie on the two sides of the middle: 320 is still sent right with vx 7, 321 is
    // sent left with -7.
    for (const Case& c : {Case{0, 320, Tumble1, &frTumbleA, false}, Case{1, 321, Tumble2, &frTumbleB, false},
                          Case{2, 100, Tumble3, &frTumbleC, true}}) {
        Actor& s = standingAt(1, c.x, 240, 0);
        s.row = 0;
        lowGravity = c.low;
        // The first draw is a sideways speed that the third one replaces, yet it is still made and
        // must be counted. After it come the upward speed, the size of the new sideways speed, the
        // facing and the tumble.
        const std::vector<int32_t> v =
            testdraws::seedFor({any(-10, 10), any(10, 25), exactly(0, 10, 7), any(0, 1), exactly(0, 2, c.k)});
        knockSheep(1);
        EXPECT_EQ(s.state, c.wantState);
        EXPECT_TRUE(sameFrame(s, *c.wantFrame));
        EXPECT_EQ(s.vx, c.x > 320 ? -7 : 7);
        EXPECT_EQ(s.vy, -v[1] * (c.low ? 3 : 1));
        EXPECT_EQ(s.mirrored, v[3] == 0);
        EXPECT_EQ(s.timer, 1);
        EXPECT_EQ(s.row, 0) << "a sheep off the ground keeps its row";
        EXPECT_EQ(testdraws::sentinel(), v.back());
    }
}

TEST_F(Pasture, KnockedPeekingSheepTumbleInRowOne)
{
    for (int32_t state : {PeekHighHidden, PeekHighFall, PeekLowHidden, PeekLowEmerge2}) {
        Actor& s = standingAt(1, 400, 240, 0);
        s.state = state;
        // Row 2 is set so that the move to row 1 shows; the leaping sheep further down starts in
        // the same row and must stay there.
        s.row = 2;
        testdraws::seedFor({});
        knockSheep(1);
        EXPECT_EQ(s.row, 1) << "state " << state;
        EXPECT_GE(s.state, Tumble1);
        EXPECT_LE(s.state, Tumble3);
    }
    Actor& leaping = standingAt(1, 400, 240, 0);
    leaping.state = LeapBack;
    leaping.row = 2;
    knockSheep(1);
    EXPECT_EQ(leaping.row, 2);
}

TEST_F(Pasture, TumblingSheepHitAgainKeepsItsLookAndGetsNewSpeeds)
{
    Actor& s = sheep[2];
    s.state = Tumble2;
    setFrame(s, frTumbleB);
    s.mirrored = 1;
    s.x = 500;
    s.row = 2;
    s.timer = 5;
    // A sheep already tumbling takes just the first two draws. Here the first one, -10 to 10, is
    // kept as vx, so it may be knocked away from the middle, and its look and facing are not drawn
    // again.
    const std::vector<int32_t> v = testdraws::seedFor({any(-10, 10), any(10, 25)});
    knockSheep(2);
    EXPECT_EQ(s.state, Tumble2);
    EXPECT_TRUE(sameFrame(s, frTumbleB));
    EXPECT_EQ(s.mirrored, 1);
    EXPECT_EQ(s.vx, v[0]);
    EXPECT_EQ(s.vy, -v[1]);
    EXPECT_EQ(s.timer, 1);
    EXPECT_EQ(testdraws::sentinel(), v.back());
}

} // namespace
