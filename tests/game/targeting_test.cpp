// The targeting computer's box: where it is drawn, how it closes in, how it
// is clipped at the screen's edges and how it moves between sheep.
#include "game/targeting.h"
#include "scene.h"

#include <gtest/gtest.h>

namespace {

using testpasture::standingAt;
using testscene::Scene;
using testsurfaces::pixelAt;

// Runs updateTargetingComputer on global state and judges it by back-buffer pixels and the
// countdown. Each test poses sheep with standingAt, sets targetingCountdown (25 for a box far out,
// 0 for one locked on), updates once or more, then compares pixels on both sides of a bar's edge.
// A test that reads a second box first clears the buffer, since the earlier box would otherwise
// still be there.
constexpr COLORREF red = RGB(255, 0, 0);

class Targeting : public Scene {
  protected:
    void SetUp() override
    {
        Scene::SetUp();
        // Set after the base fixture has run, so nothing it resets can undo them.
        targetingComputer = 1;
        targetSheep = 0;
    }
};

TEST_F(Targeting, LockedBoxFramesThePictureWithTwoPixelBars)
{
    struct Case {
        uint8_t mirrored;
        LONG left; // the picture's left column
    };
    for (const Case& c : {Case{0, 200}, Case{1, 215}}) {
        // Wipes the box of the case before: its top bar covers columns 200..307, so the mirrored
        // case would find red at (214, 240), where it expects black.
        ASSERT_EQ(fillColor(backBuffer, RGB(0, 0, 0), nullptr), DD_OK);
        standingAt(0, 200, 200, c.mirrored);
        targetingCountdown = 0;
        updateTargetingComputer();
        // r and b lie just past the picture: unmirrored, it covers 200..307 x 240..313.
        const LONG l = c.left, t = 240, r = c.left + 108, b = 314;
        for (POINT p : {POINT{l, t}, POINT{l + 1, b - 1}, POINT{r - 1, t}, POINT{r - 2, b - 1}, POINT{l + 50, t + 1},
                        POINT{l + 50, b - 2}})
            EXPECT_EQ(pixelAt(backBuffer, p.x, p.y), red) << p.x << "," << p.y;
        // Besides the pixels just outside, (202, 242) and (305, 311) in the unmirrored case show
        // that the bars are two thick and the middle stays open.
        for (POINT p : {POINT{l - 1, t}, POINT{l + 2, t + 2}, POINT{r, t}, POINT{l + 50, b}, POINT{l + 50, t - 1},
                        POINT{r - 3, b - 3}})
            EXPECT_EQ(pixelAt(backBuffer, p.x, p.y), RGB(0, 0, 0)) << p.x << "," << p.y;
        EXPECT_EQ(targetingCountdown, 0);
    }
}

TEST_F(Targeting, NewTargetStartsOneHundredTwentyOutAndClosesInOverTwentyFiveFrames)
{
    standingAt(0, 250, 200, 0);
    targetingCountdown = 25;
    updateTargetingComputer();
    EXPECT_EQ(targetingCountdown, 24);
    EXPECT_EQ(pixelAt(backBuffer, 250 - 120, 240 - 120), red);
    EXPECT_EQ(pixelAt(backBuffer, 250 - 121, 240 - 120), RGB(0, 0, 0));
    // Updates 2 to 25 bring the count from 24 to 0; the one after them must leave it at 0.
    for (int frame = 2; frame <= 25; ++frame)
        updateTargetingComputer();
    EXPECT_EQ(targetingCountdown, 0);
    ASSERT_EQ(fillColor(backBuffer, RGB(0, 0, 0), nullptr), DD_OK);
    updateTargetingComputer();
    EXPECT_EQ(targetingCountdown, 0);
    EXPECT_EQ(pixelAt(backBuffer, 250, 240), red);
    EXPECT_EQ(pixelAt(backBuffer, 249, 240), RGB(0, 0, 0));
}

TEST_F(Targeting, BarsAreClippedOnePixelShortOfTheRightAndBottomEdges)
{
    // The picture covers 560..667 x 460..533: the right and bottom bars fall
    // wholly outside, the others stop at column 638 and row 478.
    standingAt(0, 560, 420, 0);
    targetingCountdown = 0;
    updateTargetingComputer();
    EXPECT_EQ(pixelAt(backBuffer, 638, 460), red);
    EXPECT_EQ(pixelAt(backBuffer, 639, 460), RGB(0, 0, 0));
    EXPECT_EQ(pixelAt(backBuffer, 560, 478), red);
    EXPECT_EQ(pixelAt(backBuffer, 560, 479), RGB(0, 0, 0));
    EXPECT_EQ(pixelAt(backBuffer, 639, 479), RGB(0, 0, 0));
}

TEST_F(Targeting, BarsAreClippedAtTheTopAndLeftEdges)
{
    // A sheep tumbling above the screen is still framed.
    standingAt(0, -50, -100, 0);
    targetingCountdown = 0;
    updateTargetingComputer();
    // Picture: -50..57 x -60..13; the left and top bars are off the screen.
    EXPECT_EQ(pixelAt(backBuffer, 56, 0), red);
    // The right bar is columns 56 and 57, the bottom bar rows 12 and 13. Pixel (0, 0) is the open
    // middle here, so it stays black.
    EXPECT_EQ(pixelAt(backBuffer, 0, 12), red);
    EXPECT_EQ(pixelAt(backBuffer, 57, 13), red);
    EXPECT_EQ(pixelAt(backBuffer, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(pixelAt(backBuffer, 58, 0), RGB(0, 0, 0));
    EXPECT_EQ(pixelAt(backBuffer, 30, 5), RGB(0, 0, 0));
}

TEST_F(Targeting, WithEveryoneAbsentTheTargetCyclesAndNothingIsDrawn)
{
    for (Actor& s : sheep)
        s.state = Absent;
    targetingCountdown = 3;
    // Each update steps one sheep on, even to another absent one, and wraps after the third.
    // Starting from 3 shows that the countdown is set back to 25.
    for (uint16_t want : {1, 2, 0, 1}) {
        updateTargetingComputer();
        EXPECT_EQ(targetSheep, want);
        EXPECT_EQ(targetingCountdown, 25);
    }
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 7)
            ASSERT_EQ(pixelAt(backBuffer, x, y), RGB(0, 0, 0));
}

TEST_F(Targeting, MovesOnWhenItsSheepIsGoneAndIdlesWhenSwitchedOff)
{
    standingAt(0, 100, 100, 0);
    standingAt(1, 300, 100, 0);
    sheep[0].state = Absent;
    targetingCountdown = 0;
    updateTargetingComputer();
    EXPECT_EQ(targetSheep, 1);
    // The update that changes target leaves the full 25; counting down begins with the next.
    EXPECT_EQ(targetingCountdown, 25);
    updateTargetingComputer();
    EXPECT_EQ(targetingCountdown, 24);
    targetingComputer = 0;
    updateTargetingComputer();
    EXPECT_EQ(targetingCountdown, 24);
}

TEST_F(Targeting, FramesAHiddenPeekingSheep)
{
    Actor& s = standingAt(2, 400, 100, 0);
    s.state = PeekHighHidden;
    // The box follows the current frame: the picture of frPeekA starts 48 below the sheep's y,
    // that of frStand 40 below.
    setFrame(s, frPeekA);
    targetSheep = 2;
    targetingCountdown = 0;
    updateTargetingComputer();
    EXPECT_EQ(pixelAt(backBuffer, 400, 148), red);
}

} // namespace
