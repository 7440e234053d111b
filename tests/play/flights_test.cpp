// Low Gravity and Rubber Sheep in a real game: the speeds of take-offs,
// knocked sheep and debris, and what a landing sheep does.
#include "play_run.h"

#include "game/world.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct FlightCase {
    const char* name;
    bool lowGravity;
    bool rubberSheep;
};

void PrintTo(const FlightCase& c, std::ostream* out)
{
    *out << c.name;
}

const FlightCase flights[] = {
    {"Plain", false, false},
    {"LowGravity", true, false},
    {"RubberSheep", false, true},
    {"Both", true, true},
};

// Relies on the leap states being consecutive in the enumeration, with LeapInPlace first and
// LeapBack last.
bool leaping(int32_t state)
{
    return state >= LeapInPlace && state <= LeapBack;
}

class FlightsTest : public testing::TestWithParam<FlightCase> {};

// Compares each sheep with its state and speed one frame earlier to recognise take-offs and
// landings, and shoots one sheep to see how fast it and the debris fly. The run ends once all
// three have been seen.
TEST_P(FlightsTest, TheOptionsChangeTheFlights)
{
    const FlightCase c = GetParam();
    // Low gravity multiplies the expected speeds by three: take-offs of 15 or 20 become 45 or 60,
    // and the range of -25 to -10 for a knocked sheep becomes -75 to -30.
    const int g = c.lowGravity ? 3 : 1;
    play::PlayRun program;
    int takeOffs = 0;
    int landings = 0;
    bool knocked = false;
    int32_t before[3] = {};
    int32_t beforeVy[3] = {};
    size_t mark = 0;
    program.everyFrame([&](int frame) {
        play::skipIntroAndStart(frame);
        if (frame == 3) {
            headless::typeChar('3');
            if (c.lowGravity)
                headless::pressKey(VK_F7);
            if (c.rubberSheep)
                headless::pressKey(VK_F8);
        }
        // Holds the sounds since the previous frame. The mark moves on at once, so a sound is
        // counted in one frame only.
        const std::vector<std::string> heard = play::soundsSince(mark);
        mark = play::soundMark();
        for (int i = 0; i < 3 && gameRunning; ++i) {
            const Actor& s = sheep[i];
            if (before[i] == Run4 && leaping(s.state)) {
                ++takeOffs;
                EXPECT_TRUE(s.vy == 15 * g || s.vy == 20 * g) << "take-off at " << s.vy;
            }
            // A landing shows in three ways: a leap ends, a leap goes straight into another, or a
            // high fall ends. In the second case the state may not change, so a rise in vy, which
            // otherwise falls during a leap, gives it away.
            const bool landed = (leaping(before[i]) && !leaping(s.state) && s.state != Absent) ||
                                (leaping(before[i]) && leaping(s.state) && s.vy > beforeVy[i]) ||
                                (before[i] == PeekHighFall && s.state != PeekHighFall && s.state != Absent);
            // A sheep shot in the air also stops leaping, but it is tumbling and has not landed.
            if (landed && !(s.state >= Tumble1 && s.state <= Tumble3)) {
                ++landings;
                if (c.rubberSheep) {
                    EXPECT_TRUE(leaping(s.state)) << "a rubber sheep stopped bouncing";
                    EXPECT_TRUE(s.vy == 15 * g || s.vy == 20 * g) << "bounce at " << s.vy;
                    // At least one, because several sheep may bounce in the same frame.
                    EXPECT_GE(play::countOf(heard, "BOING"), 1);
                } else {
                    EXPECT_TRUE(s.state == Run1 || s.state == Walk1) << "landed into state " << s.state;
                    EXPECT_EQ(play::countOf(heard, "BOING"), 0);
                    if (s.state == Run1) {
                        EXPECT_EQ(s.y, rowGroundY[s.row]);
                    }
                }
            }
            // Must come after the comparisons above, which need the values of the previous frame.
            before[i] = s.state;
            beforeVy[i] = s.vy;
        }
        if (!knocked && gameRunning && shotCooldown == 0) {
            for (int i = 0; i < 3; ++i) {
                const Actor& s = sheep[i];
                if (!play::onThePasture(s))
                    continue;
                // Aims at the middle of the picture: a sheep at x = 100 with a frame 60 wide is
                // clicked at 130.
                const int x = s.x + (s.srcRight - s.srcLeft) / 2;
                const int y = s.y + s.offsetY + (s.srcBottom - s.srcTop) / 2;
                knocked = true;
                headless::click(x, y);
                // The loop variable is captured by value because the loop is over when this runs.
                // The shot changes the sheep between two frames, so its stored state and speed are
                // renewed here for the next comparison.
                play::PlayRun::afterInput([&, i] {
                    EXPECT_GE(sheep[i].vy, -25 * g);
                    EXPECT_LE(sheep[i].vy, -10 * g);
                    for (const Actor& d : debris) {
                        // State 0 marks a slot with no piece of debris in it, whose speed means
                        // nothing.
                        if (d.state == 0)
                            continue;
                        EXPECT_GE(d.vy, -20 * g);
                        EXPECT_LE(d.vy, -10 * g);
                    }
                    before[i] = sheep[i].state;
                    beforeVy[i] = sheep[i].vy;
                });
                break;
            }
        }
        // Goes on until a shot, a take-off and a landing have been seen, with 30000 frames as the
        // limit; the checks after the run tell which of them was missing.
        return !(knocked && takeOffs > 0 && landings > 0) && frame < 30000;
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_TRUE(knocked);
    EXPECT_GT(takeOffs, 0);
    EXPECT_GT(landings, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, FlightsTest, testing::ValuesIn(flights),
                         [](const testing::TestParamInfo<FlightCase>& info) { return std::string(info.param.name); });

} // namespace
