// The targeting computer in a real game: with no sheep about it moves on a
// sheep a frame; on a sheep it closes a red box in over 25 frames, ticking,
// and chimes as it locks; T moves it to the next sheep.
#include "play_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

bool allAbsent()
{
    return std::all_of(std::begin(sheep), std::end(sheep), [](const Actor& s) { return s.state == Absent; });
}

// Every pixel of the locked box's top bar that lies in the scene is red.
void expectTopBarRed(const headless::Picture& picture, const Actor& s)
{
    const int left = s.mirrored ? s.x + s.mirrorOffsetX : s.x;
    const int top = s.y + s.offsetY;
    const int right = std::min(left + s.srcRight - s.srcLeft + 1, 639);
    ASSERT_GE(top, 0);
    ASSERT_LT(top + 1, 479);
    int red = 0;
    for (int y = top; y < top + 2; ++y)
        for (int x = std::max(left, 0); x < right; ++x)
            red += picture.client(x, y) == 0xFF0000u;
    EXPECT_GT(right, std::max(left, 0));
    EXPECT_EQ(red, 2 * (right - std::max(left, 0)));
}

TEST(TargetingTest, TheBoxClosesInTicksChimesAndTSwitches)
{
    play::PlayRun program;
    int lockOn = 0; // the frame the first box was drawn
    int ticks = 0;
    int chimes = 0;
    bool locked = false;
    bool switched = false;
    bool cycledWhileEmpty = false;
    bool wasEmpty = false;
    uint16_t lastTarget = 0;
    size_t mark = 0;
    program.everyFrame([&](int frame) {
        play::skipIntroAndStart(frame);
        if (frame == 3)
            headless::pressKey(VK_F6);
        const std::vector<std::string> heard = play::soundsSince(mark);
        mark = play::soundMark();
        if (!gameRunning || switched)
            return !switched && frame < 3000;
        const bool empty = allAbsent();
        if (wasEmpty && empty) {
            EXPECT_EQ(targetSheep, (lastTarget + 1) % 3);
            EXPECT_EQ(targetingCountdown, 25);
            EXPECT_EQ(play::countOf(heard, "TINK") + play::countOf(heard, "DING"), 0);
            cycledWhileEmpty = true;
        }
        wasEmpty = empty;
        lastTarget = targetSheep;
        if (!lockOn && sheep[targetSheep].state != Absent && targetingCountdown == 24)
            lockOn = frame;
        if (!lockOn)
            return frame < 3000;
        ticks += play::countOf(heard, "TINK");
        chimes += play::countOf(heard, "DING");
        const int step = frame - lockOn;
        EXPECT_EQ(targetingCountdown, 24 - step) << "at step " << step;
        if (targetingCountdown > 0)
            return true;
        // Locked: 24 ticks and one chime, and the box tight round the sheep.
        locked = true;
        EXPECT_EQ(ticks, 24);
        EXPECT_EQ(chimes, 1);
        expectTopBarRed(headless::lastPicture(), sheep[targetSheep]);
        const uint16_t before = targetSheep;
        headless::typeChar('t');
        play::PlayRun::afterInput([&, before] {
            switched = true;
            EXPECT_EQ(targetSheep, (before + 1) % 3);
            EXPECT_EQ(targetingCountdown, 25);
        });
        return true;
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_TRUE(cycledWhileEmpty);
    ASSERT_GT(lockOn, 0) << "the computer never found a sheep";
    EXPECT_TRUE(locked);
    EXPECT_TRUE(switched);
}

} // namespace
