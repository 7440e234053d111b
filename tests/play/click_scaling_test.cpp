// A click in the smaller window sizes fires at the scene point it shows: the
// railgun's beam hangs from the point the shot went to.
#include "play_run.h"

#include "app/window_proc.h"
#include "res/resource_ids.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct SizeCase {
    const char* name;
    UINT command;
    uint16_t size;
    int clientWidth;
    int clientHeight;
    POINT click;
};

// The test library calls this to show the parameter in its messages, in place of a dump of the
// bytes.
void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each click lands on scene point 638,478 once scaled up and rounded down: in Medium 479 * 640 /
// 480 is 638 and 359 * 480 / 360 is 478; in Small both coordinates double.
const SizeCase sizes[] = {
    {"Large", IDM_LARGE, Large, 640, 480, {638, 478}},
    {"Medium", IDM_MEDIUM, Medium, 480, 360, {479, 359}},
    {"Small", IDM_SMALL, Small, 320, 240, {319, 239}},
};

class ClickScalingTest : public testing::TestWithParam<SizeCase> {};

TEST_P(ClickScalingTest, TheCornerClickFiresAtTheScenesCorner)
{
    const SizeCase c = GetParam();
    play::PlayRun program;
    bool fired = false;
    program.everyFrame([&](int frame) {
        play::skipIntroAndStart(frame);
        if (frame == 3)
            headless::typeChar('3');
        // Large is not chosen from the menu, because the program is expected to start in it.
        if (frame == 4 && c.size != Large) {
            EXPECT_TRUE(headless::chooseMenuItem(c.command));
        }
        if (fired)
            return false;
        // Waits until a game is running and the weapon can fire, and gives up after 1000 frames.
        if (!gameRunning || shotCooldown != 0)
            return frame < 1000;
        EXPECT_EQ(sizeMode, c.size);
        EXPECT_TRUE(play::menuChecked(c.command));
        const headless::Picture picture = headless::lastPicture();
        EXPECT_EQ(picture.width, c.clientWidth);
        // The picture includes the menu bar, which is no part of the client area.
        EXPECT_EQ(picture.height - picture.menuBarHeight, c.clientHeight);
        const size_t mark = play::soundMark();
        headless::click(c.click.x, c.click.y);
        // This callback has returned by the time the checks run, so mark is captured by value;
        // fired belongs to the test body and can be a reference.
        play::PlayRun::afterInput([&, mark] {
            fired = true;
            EXPECT_EQ(play::soundsSince(mark), std::vector<std::string>{"RAILGUN"});
            EXPECT_EQ(beam.state, Beam1);
            EXPECT_EQ(beam.x, 638);
            EXPECT_EQ(beam.y, 478);
        });
        return true;
    });
    EXPECT_EQ(program.run(), 0);
    // Catches a run that ended at the frame limit without a shot, in which none of the checks
    // above were made.
    EXPECT_TRUE(fired);
}

INSTANTIATE_TEST_SUITE_P(EachWindowSize, ClickScalingTest, testing::ValuesIn(sizes),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

} // namespace
