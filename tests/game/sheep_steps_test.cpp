// One step of the sheep's state machine, state by state: the next state, its
// timer, its frame and the move, with the random draws each step makes.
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

constexpr Frame frMarker = {3, 5, 10, 20, 109, 89}; // "frame unchanged"

// One arrow of the state machine as data: the state to start in, the draws the step makes and what
// it leaves behind. The two moves default to 0, so a row that gives neither also checks that the
// sheep stays in place.
struct StepCase {
    const char* name;
    int32_t state;
    std::vector<Draw> draws; // in the order the step must make them
    int32_t wantState;
    int32_t wantTimer;
    const Frame* wantFrame; // null: the frame stays
    int32_t forward = 0;    // pixels moved in the facing direction
    int32_t leftward = 0;   // pixels moved left whatever the facing
};

// Pins the 0..100 draw that chooses among the ways out of a state.
Draw r(int32_t value)
{
    return exactly(0, 100, value);
}

// The draw that picks one of the three baas. Its value does not affect the step, but it has to be
// listed: a missing draw would put the sentinel out of place and fail the test.
const Draw bleat = any(0, 2);

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StepCase. Failures then show the name of the case instead of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the clean pasture with the table, so that each row of the table runs as a test of its own
// on a freshly reset world.
class SheepStep : public Pasture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SheepStep, GoesToTheNextStateWithItsTimerFrameAndMove)
{
    const StepCase& c = GetParam();
    // Each case runs facing both ways, because a step must keep the facing and mirror its forward
    // move. The seed is set again on each pass, so both passes get the same kind of draws.
    for (uint8_t facingLeft : {0, 1}) {
        Actor& s = sheep[1];
        s.state = c.state;
        // At 1 the timer runs out in this update, so exactly one step is taken.
        s.timer = 1;
        // The marker makes "left alone" visible: a case with a null frame expects to find it
        // again, and a case with a frame expects it to be replaced.
        setFrame(s, frMarker);
        s.x = 300;
        s.y = 240;
        s.row = 1;
        s.mirrored = facingLeft;
        const std::vector<int32_t> values = testdraws::seedFor(c.draws);
        updateSheep();
        SCOPED_TRACE(facingLeft ? "facing left" : "facing right");
        EXPECT_EQ(s.state, c.wantState);
        EXPECT_EQ(s.timer, c.wantTimer);
        EXPECT_TRUE(sameFrame(s, c.wantFrame ? *c.wantFrame : frMarker));
        // Walk1 moves 3 forward, so x becomes 303 facing right and 297 facing left. The second
        // step of the low emergence moves 20 left whatever the facing, so x becomes 280 both
        // times.
        EXPECT_EQ(s.x, 300 + (facingLeft ? -c.forward : c.forward) - c.leftward);
        EXPECT_EQ(s.y, 240);
        EXPECT_EQ(s.mirrored, facingLeft);
        EXPECT_EQ(testdraws::sentinel(), values.back()) << "the step made other draws than these";
    }
}

// The cases named Edge, with their neighbours, pin the limits of each band of the draw. Stand:
// 0..5 walk, 6..10 cycle, 11..15 bleat, 16..20 fidget, above that it stays. Walk4: up to 4 stand,
// 5 and 6 run, from 7 walk on. A peek's look: up to 5 twitch, 6..10 bleat, 11..15 vanish, else
// stay. A hidden peek appears up to 15 and stays hidden from 21; the tests below cover 16..20.
// Names must be unique and alphanumeric, as they become test names.
INSTANTIATE_TEST_SUITE_P(
    Table, SheepStep,
    ::testing::Values(
        StepCase{"StandToWalk", Stand, {r(0)}, Walk1, 2, &frStand},
        StepCase{"StandToWalkEdge", Stand, {r(5)}, Walk1, 2, &frStand},
        StepCase{"StandToCycle", Stand, {r(6)}, StandCycle1, 2, &frCycleA},
        StepCase{"StandToCycleEdge", Stand, {r(10)}, StandCycle1, 2, &frCycleA},
        StepCase{"StandToBleat", Stand, {r(11), bleat}, Bleat, 12, &frBleat},
        StepCase{"StandToBleatEdge", Stand, {r(15), bleat}, Bleat, 12, &frBleat},
        StepCase{"StandToFidget", Stand, {r(16)}, Fidget1, 2, &frFidgetA},
        StepCase{"StandToFidgetEdge", Stand, {r(20)}, Fidget1, 2, &frFidgetA},
        StepCase{"StandStays", Stand, {r(21)}, Stand, 4, &frStand},
        StepCase{"StandStaysTop", Stand, {r(100)}, Stand, 4, &frStand},
        StepCase{"Cycle1", StandCycle1, {}, StandCycle2, 2, &frCycleB},
        StepCase{"Cycle2", StandCycle2, {}, StandCycle3, 2, &frCycleA},
        StepCase{"Cycle3", StandCycle3, {}, Stand, 4, &frStand}, StepCase{"Walk1", Walk1, {}, Walk2, 2, &frWalkB, 3},
        StepCase{"Walk2", Walk2, {}, Walk3, 2, &frWalkC, 3}, StepCase{"Walk3", Walk3, {}, Walk4, 2, &frWalkD, 3},
        StepCase{"Walk4ToStand", Walk4, {r(4)}, Stand, 4, &frStand, 3},
        StepCase{"Walk4ToRun", Walk4, {r(5)}, Run1, 1, &frWalkA, 3},
        StepCase{"Walk4ToRunEdge", Walk4, {r(6)}, Run1, 1, &frWalkA, 3},
        StepCase{"Walk4OnWalking", Walk4, {r(7)}, Walk1, 2, &frWalkA, 3},
        StepCase{"Run1", Run1, {}, Run2, 1, &frWalkB, 6}, StepCase{"Run2", Run2, {}, Run3, 1, &frWalkC, 6},
        StepCase{"Run3", Run3, {}, Run4, 1, &frWalkD, 6}, StepCase{"Run4OnRunning", Run4, {r(5)}, Run1, 1, &frWalkA, 6},
        StepCase{"Bleat", Bleat, {}, Stand, 4, &frStand}, StepCase{"Fidget1", Fidget1, {}, Fidget2, 4, &frFidgetB},
        StepCase{"Fidget2", Fidget2, {}, Fidget3, 2, &frFidgetA},
        StepCase{"Fidget3", Fidget3, {}, FidgetLoop1, 2, &frLoopA},
        StepCase{"Loop1", FidgetLoop1, {}, FidgetLoop2, 2, &frLoopB},
        StepCase{"Loop2", FidgetLoop2, {}, FidgetLoop3, 2, &frLoopC},
        StepCase{"Loop3Again", FidgetLoop3, {r(21)}, FidgetLoop1, 2, &frLoopA},
        StepCase{"Loop3ToStand", FidgetLoop3, {r(20)}, Stand, 4, &frStand},
        StepCase{"HighHiddenAppears", PeekHighHidden, {r(15)}, PeekHighAppear1, 2, &frPeekA},
        StepCase{"HighHiddenStays", PeekHighHidden, {r(21)}, PeekHighHidden, 4, nullptr},
        StepCase{"HighAppear1", PeekHighAppear1, {}, PeekHighAppear2, 2, &frPeekB},
        StepCase{"HighAppear2", PeekHighAppear2, {}, PeekHighLook, 4, &frPeekLook},
        StepCase{"HighLookTwitches", PeekHighLook, {r(5)}, PeekHighTwitch1, 2, &frPeekTwitchA},
        StepCase{"HighLookBleats", PeekHighLook, {r(6), bleat}, PeekHighBleat, 12, &frPeekBleat},
        StepCase{"HighLookBleatsEdge", PeekHighLook, {r(10), bleat}, PeekHighBleat, 12, &frPeekBleat},
        StepCase{"HighLookVanishes", PeekHighLook, {r(11)}, PeekHighVanish1, 2, &frPeekB},
        StepCase{"HighLookVanishesEdge", PeekHighLook, {r(15)}, PeekHighVanish1, 2, &frPeekB},
        StepCase{"HighLookStays", PeekHighLook, {r(16)}, PeekHighLook, 4, nullptr},
        StepCase{"HighTwitch1", PeekHighTwitch1, {}, PeekHighTwitch2, 2, &frPeekTwitchB},
        StepCase{"HighTwitch2", PeekHighTwitch2, {}, PeekHighTwitch3, 2, &frPeekTwitchA},
        StepCase{"HighTwitch3", PeekHighTwitch3, {}, PeekHighLook, 4, &frPeekLook},
        StepCase{"HighBleat", PeekHighBleat, {}, PeekHighLook, 4, &frPeekLook},
        StepCase{"HighVanish1", PeekHighVanish1, {}, PeekHighVanish2, 2, &frPeekA},
        StepCase{"HighVanish2", PeekHighVanish2, {}, PeekHighHidden, 4, nullptr},
        StepCase{"HighDrop", PeekHighDrop, {}, PeekHighFall, 1, nullptr},
        StepCase{"LowHiddenAppears", PeekLowHidden, {r(15)}, PeekLowAppear1, 2, &frPeekA},
        StepCase{"LowHiddenStays", PeekLowHidden, {r(21)}, PeekLowHidden, 4, nullptr},
        StepCase{"LowAppear1", PeekLowAppear1, {}, PeekLowAppear2, 2, &frPeekB},
        StepCase{"LowAppear2", PeekLowAppear2, {}, PeekLowLook, 4, &frPeekLook},
        StepCase{"LowLookTwitches", PeekLowLook, {r(5)}, PeekLowTwitch1, 2, &frPeekTwitchA},
        StepCase{"LowLookBleats", PeekLowLook, {r(6), bleat}, PeekLowBleat, 12, &frPeekBleat},
        StepCase{"LowLookVanishes", PeekLowLook, {r(15)}, PeekLowVanish1, 2, &frPeekB},
        StepCase{"LowLookStays", PeekLowLook, {r(16)}, PeekLowLook, 4, nullptr},
        StepCase{"LowTwitch1", PeekLowTwitch1, {}, PeekLowTwitch2, 2, &frPeekTwitchB},
        StepCase{"LowTwitch2", PeekLowTwitch2, {}, PeekLowTwitch3, 2, &frPeekTwitchA},
        StepCase{"LowTwitch3", PeekLowTwitch3, {}, PeekLowLook, 4, &frPeekLook},
        StepCase{"LowBleat", PeekLowBleat, {}, PeekLowLook, 4, &frPeekLook},
        StepCase{"LowVanish1", PeekLowVanish1, {}, PeekLowVanish2, 2, &frPeekA},
        StepCase{"LowVanish2", PeekLowVanish2, {}, PeekLowHidden, 4, nullptr},
        StepCase{"LowEmerge1", PeekLowEmerge1, {}, PeekLowEmerge2, 1, nullptr},
        StepCase{"LowEmerge2GoesLeft", PeekLowEmerge2, {}, Walk1, 2, &frWalkA, 0, 20}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The steps that change the row or the speeds as well.
TEST_F(Pasture, HighPeekDropsIntoRowOneAtRest)
{
    // 16 and 20 are the two ends of the band in which a hidden high peek drops: 15 still appears
    // and 21 stays hidden.
    for (int32_t value : {16, 20}) {
        Actor& s = sheep[0];
        s.state = PeekHighHidden;
        s.timer = 1;
        s.row = 2;
        // Speeds left over from earlier must not carry into the fall, which adds vy to y at each
        // step. Starting from 7 shows that the drop clears them.
        s.vx = 7;
        s.vy = 7;
        testdraws::seedFor({r(value)});
        updateSheep();
        EXPECT_EQ(s.state, PeekHighDrop);
        EXPECT_EQ(s.timer, 1);
        EXPECT_TRUE(sameFrame(s, frDrop));
        // The peek waits on row 2 but the fall ends on the ground of row 1, so the row has to
        // change before the falling starts.
        EXPECT_EQ(s.row, 1);
        EXPECT_EQ(s.vx, 0);
        EXPECT_EQ(s.vy, 0);
    }
}

TEST_F(Pasture, LowPeekStepsOutOnRowOne)
{
    // The same band as for the high peek, 16..20, but here it leads to the emergence: two
    // single-step states and then Walk1 on the ground of row 1.
    for (int32_t value : {16, 20}) {
        Actor& s = sheep[0];
        s.state = PeekLowHidden;
        s.timer = 1;
        s.row = 2;
        testdraws::seedFor({r(value)});
        updateSheep();
        EXPECT_EQ(s.state, PeekLowEmerge1);
        EXPECT_EQ(s.timer, 1);
        // The frame is already frStand although this first state is not drawn; the next step
        // leaves the frame as it is, so the sheep appears with it.
        EXPECT_TRUE(sameFrame(s, frStand));
        EXPECT_EQ(s.row, 1);
    }
}

TEST_F(Pasture, TumbleFliesAndTurnsToTheFrontRowAtTheTop)
{
    struct Case {
        int32_t vx, vy, row;
        int32_t wantX, wantY, wantVy, wantRow;
    };
    // The step moves by the old speed and then adds 1 to vy: with vy -1, y goes to 239 and vy to
    // 0. Reaching 0 is the top of the flight, and there the row becomes 2. With 3 the sheep is
    // already falling and with -20 it is still rising, so both keep their row. The sideways speed
    // does not wear off.
    for (const Case& c :
         {Case{-4, -1, 0, 296, 239, 0, 2}, Case{5, 3, 0, 305, 243, 4, 0}, Case{0, -20, 1, 300, 220, -19, 1}}) {
        Actor& s = sheep[2];
        s.state = Tumble2;
        setFrame(s, frTumbleB);
        s.timer = 1;
        s.x = 300;
        s.y = 240;
        s.vx = c.vx;
        s.vy = c.vy;
        s.row = c.row;
        // A tumble needs no draws; the fixed seed keeps the run repeatable.
        testdraws::seedFor({});
        updateSheep();
        EXPECT_EQ(s.state, Tumble2);
        EXPECT_EQ(s.timer, 1);
        EXPECT_TRUE(sameFrame(s, frTumbleB));
        EXPECT_EQ(s.x, c.wantX);
        EXPECT_EQ(s.y, c.wantY);
        EXPECT_EQ(s.vy, c.wantVy);
        EXPECT_EQ(s.vx, c.vx);
        EXPECT_EQ(s.row, c.wantRow);
    }
}

TEST_F(Pasture, HighFallLandsWhereItIsOrBouncesOnRubber)
{
    struct Case {
        int32_t y, vy;
        bool rubber, low;
        int32_t wantState, wantTimer, wantY, wantVy;
        const Frame* wantFrame;
    };
    // The fall moves by vy, adds 1 to it and then compares y with 240, the ground of row 1. 230 +
    // 5 = 235 falls on; 236 + 4 = 240 lands exactly, so touching the line is enough; 238 + 7 = 245
    // lands below it and is not pulled back. On rubber the same landing becomes a leap in place at
    // 15, or 45 with Low Gravity, and the falling speed is dropped.
    for (const Case& c : {
             Case{230, 5, false, false, PeekHighFall, 1, 235, 6, &frDrop},
             Case{236, 4, false, false, Walk1, 2, 240, 5, &frWalkA},
             Case{238, 7, false, false, Walk1, 2, 245, 8, &frWalkA}, // keeps the y it landed at
             Case{238, 7, true, false, LeapInPlace, 1, 245, 15, &frLeapUp},
             Case{238, 7, true, true, LeapInPlace, 1, 245, 45, &frLeapUp},
         }) {
        Actor& s = sheep[0];
        s.state = PeekHighFall;
        setFrame(s, frDrop);
        s.timer = 1;
        s.x = 400;
        s.y = c.y;
        s.vy = c.vy;
        // Row 1 supplies the ground line of 240 that the landing is measured against.
        s.row = 1;
        rubberSheep = c.rubber;
        lowGravity = c.low;
        testdraws::seedFor({});
        updateSheep();
        EXPECT_EQ(s.state, c.wantState);
        EXPECT_EQ(s.timer, c.wantTimer);
        EXPECT_EQ(s.y, c.wantY);
        EXPECT_EQ(s.vy, c.wantVy);
        EXPECT_EQ(s.x, 400);
        EXPECT_TRUE(sameFrame(s, *c.wantFrame));
    }
}

} // namespace
