// Presenting the back buffer: the game screen's slide-in in each size and
// the copy-or-flip rule, on a display built without any screen.
#include "app/display.h"
#include "app/game_commands.h"
#include "app/present.h"
#include "app/shutdown.h"
#include "headless.h"
#include "media/bitmaps.h"
#include "media/primitives.h"
#include "screens/screen_state.h"
#include "state/globals.h"
#include "state/reset_globals.h"
#include "temp_folder.h"

#include "faults.h"
#include "gfx/controls.h"

#include <gtest/gtest.h>

namespace {

// These are in the 0xRRGGBB order that shown() returns. The Win32 RGB() macro used for painting
// packs red into the low byte, so its values cannot be compared with these directly.
constexpr uint32_t red = 0xFF0000;
constexpr uint32_t green = 0x00FF00;
constexpr uint32_t black = 0x000000;

class PresentTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        headless::install();
        resetGlobals();
        resetScreenState();
        appInstance = GetModuleHandleA(nullptr);
        windowCentreX = 700;
        windowCentreY = 500;
        screenRect = RECT{0, 0, 640, 480};
    }
    void TearDown() override
    {
        shutdownApplication();
        wb::clearSurfaceControls();
        wb::clearFaults();
    }

    // The size goes both into the global and to createDisplay. An ASSERT in a helper leaves only
    // the helper, so a test runs on after a failed build. Some tests call this again in a loop
    // with no shutdown in between.
    void build(uint16_t size)
    {
        sizeMode = SizeMode(size);
        ASSERT_TRUE(createDisplay(sizeMode));
    }

    // Red above, green below the middle.
    void paintHalves()
    {
        // RECT's bottom is exclusive, so the halves meet without a gap: rows 0 to 239 are red, 240
        // to 479 green.
        RECT top{0, 0, 640, 240};
        RECT bottom{0, 240, 640, 480};
        fillColor(backBuffer, RGB(255, 0, 0), &top);
        fillColor(backBuffer, RGB(0, 255, 0), &bottom);
    }

    // The mask drops the top byte, so that the pixel can be compared with the 24-bit constants
    // above.
    uint32_t shown(int x, int y) { return headless::lastPicture().client(x, y) & 0xFFFFFF; }

    // Gives the raw pixel in the surface's own format, 32 or 16 bits wide, so the value is only
    // good for comparing with another reading and not with the colour constants.
    uint32_t backBufferTopLeft()
    {
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof(desc);
        // EXPECT rather than ASSERT, because a function that returns a value cannot hold a fatal
        // assertion.
        EXPECT_EQ(backBuffer->Lock(nullptr, &desc, 0, nullptr), DD_OK);
        uint32_t pixel = desc.ddpfPixelFormat.dwRGBBitCount == 32 ? *static_cast<uint32_t*>(desc.lpSurface)
                                                                  : *static_cast<uint16_t*>(desc.lpSurface);
        backBuffer->Unlock(nullptr);
        return pixel;
    }
};

// The slide-in keeps the unscaled offsets in every size: the shrunken
// picture's bottom edge lies 120 (Medium) or 240 (Small) pixels higher.
TEST_F(PresentTest, SlideInOffsetsInEachSize)
{
    struct Case {
        uint16_t size;
        int32_t counter;
        int lastRed;    // client rows 0..lastRed are red
        int firstGreen; // rows firstGreen..lastGreen are green
        int lastGreen;
    };
    // With Large at 300 the picture's bottom edge is expected at row 300 and the colour change at
    // 300 - 240 = 60. Medium is 360 rows high: at 400 its bottom lies at 400 - 120 = 280 and the
    // change at 280 - 180 = 100. The rows listed stop just short of each change of colour, so
    // rounding in the stretch does not matter.
    const Case cases[] = {
        {Large, 300, 58, 61, 299},   {Large, 120, -1, 0, 119},  {SuperSize, 300, 58, 61, 299},
        {Medium, 400, 97, 102, 278}, {Small, 420, 57, 62, 178},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " at " + std::to_string(c.counter));
        build(c.size);
        paintHalves();
        introState = IntroNone;
        phaseCounter = c.counter;
        presentFrame();
        // A frame moves the counter twice by 6, once before the copy and once after it.
        EXPECT_EQ(phaseCounter, c.counter + 12);
        // At counter 120 only the lower half has come in; lastRed is -1 there and this loop does
        // not run.
        for (int y = 0; y <= c.lastRed; ++y)
            ASSERT_EQ(shown(10, y), red) << "row " << y;
        for (int y = c.firstGreen; y <= c.lastGreen; ++y)
            ASSERT_EQ(shown(10, y), green) << "row " << y;
        EXPECT_EQ(shown(10, c.lastGreen + 3), black);
    }
}

TEST_F(PresentTest, TheSlideInTakesFortyFrames)
{
    build(Large);
    introState = IntroNone;
    phaseCounter = 0;
    int frames = 0;
    // The bound of 100 frames ends the loop if the counter ever stops moving; at 12 a frame, 480 /
    // 12 gives the 40 expected.
    while (phaseCounter < 480 && frames < 100) {
        presentFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 40);
    EXPECT_EQ(phaseCounter, 480);
}

// A presented frame asks the backend for the window's surface once: the
// stretch onto the screen draws into the pixels the last request gave.
TEST_F(PresentTest, EachFrameAsksForTheWindowsSurfaceOnce)
{
    for (uint16_t size : {Large, Medium, Small}) {
        SCOPED_TRACE(size);
        build(size);
        introState = IntroNone;
        // At 480 the slide-in is over, so these frames show the whole picture.
        phaseCounter = 480;
        // Both counters are read first and compared by difference, since building the display may
        // already have added to them.
        const int requests = headless::surfaceRequestCount();
        const int presents = headless::presentCount();
        for (int frame = 0; frame < 200; ++frame) {
            paintHalves();
            presentFrame();
        }
        EXPECT_EQ(headless::presentCount() - presents, 200);
        EXPECT_EQ(headless::surfaceRequestCount() - requests, 200);
        // Takes the display down before the next size is built. After the last size TearDown calls
        // it once more, so it has to bear being called twice.
        shutdownApplication();
    }
}

// A flip swaps the back buffer with the screen; a copy leaves it as drawn,
// which the curtain and the about screen's opening wipe rely on.
TEST_F(PresentTest, SuperSizeFlipsExceptDuringTheCurtainTheAboutScreenAndTheSlideIn)
{
    struct Case {
        uint16_t size;
        uint16_t intro;
        uint16_t about;
        int32_t counter;
        bool flipped;
    };
    // A flip is expected only in SuperSize with about 0, and then with intro 5 or with intro 0 at
    // counter 480. The second row flips at counter 0, because the counter holds back the flip only
    // while intro is 0.
    const Case cases[] = {
        {SuperSize, 0, 0, 480, true}, {SuperSize, 5, 0, 0, true},    {SuperSize, 26, 0, 0, false},
        {SuperSize, 26, 1, 0, false}, {SuperSize, 0, 1, 480, false}, {SuperSize, 0, 0, 200, false},
        {Large, 0, 0, 480, false},    {Medium, 5, 0, 0, false},      {Small, 0, 0, 480, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " intro " + std::to_string(c.intro) + " about " +
                     std::to_string(c.about));
        build(c.size);
        fillColor(backBuffer, RGB(255, 0, 0), nullptr);
        // Read before presenting: after a flip the back buffer holds what was on the screen, so
        // its first pixel is no longer the red drawn here. After a copy it is unchanged.
        const uint32_t drawn = backBufferTopLeft();
        introState = IntroPhase(c.intro);
        aboutState = AboutPhase(c.about);
        phaseCounter = c.counter;
        presentFrame();
        EXPECT_EQ(shown(0, 0), red);
        EXPECT_EQ(backBufferTopLeft() != drawn, c.flipped);
    }
}

// The sum of a surface's pixels, row by row within its pitch.
uint64_t pixelSum(LPDIRECTDRAWSURFACE surface)
{
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    // A failed lock gives 0, which the caller rules out by asserting that the first sum is not 0.
    if (surface->Lock(nullptr, &desc, 0, nullptr) != DD_OK)
        return 0;
    uint64_t sum = 0;
    const auto* rows = static_cast<const uint8_t*>(desc.lpSurface);
    // Only the pixels' own bytes count, for example 640 * 16 / 8 = 1280. The pitch may be larger,
    // and the padding behind a row has no defined content.
    const size_t rowBytes = desc.dwWidth * desc.ddpfPixelFormat.dwRGBBitCount / 8;
    // The weight runs from 1 to 7 along the row, so that moved bytes show as well as changed ones:
    // 10, 20 gives 10 + 40 = 50, but 20, 10 gives 20 + 20 = 40.
    for (DWORD y = 0; y < desc.dwHeight; ++y)
        for (size_t x = 0; x < rowBytes; ++x)
            sum += rows[y * desc.lPitch + x] * (x % 7 + 1);
    surface->Unlock(nullptr);
    return sum;
}

TEST_F(PresentTest, ABusyBlitterIsAskedAgainAtOnce)
{
    build(Large);
    paintHalves();
    introState = IntroNone;
    phaseCounter = 100;
    wb::answerBusy(1);
    presentFrame();
    // 6 before the busy copy, 6 before the retry, 6 after it.
    EXPECT_EQ(phaseCounter, 118);
    // Rows 105 and 107 pin the bottom edge near 106, where the retry puts it. Had the busy attempt
    // been the one shown, the edge would lie near 100.
    EXPECT_EQ(shown(10, 105), green);
    EXPECT_EQ(shown(10, 107), black);

    // Past the slide-in the counter stays at 480 however often the copy is tried.
    phaseCounter = 480;
    wb::answerBusy(2);
    presentFrame();
    EXPECT_EQ(shown(10, 300), green) << "presented after two busy answers";
    EXPECT_EQ(phaseCounter, 480);
}

// A lost surface is restored with the showing screen's pool, and that frame
// is not presented again.
TEST_F(PresentTest, LostSurfacesComeBackWithTheShowingScreensPool)
{
    struct Case {
        const char* module;
        uint16_t intro;
        uint16_t about;
        const char* pool;
    };
    const Case cases[] = {
        {"Diradedi.dll", 26, 5, "ABOUTPOOL"},
        {"Diradedi.dll", 3, 0, "SPLASHPOOL"},
        {"Radido.dll", 0, 0, "GAMEPOOL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pool);
        build(Large);
        introState = IntroPhase(c.intro);
        aboutState = AboutPhase(c.about);
        // loadGraphicsPool is given only the pool's name, so the module is set in the global
        // before the call.
        resourceModule = LoadLibraryA(c.module);
        ASSERT_NE(resourceModule, nullptr);
        ASSERT_TRUE(loadGraphicsPool(c.pool));
        // The sum taken before the loss is what the reloaded pool must match; if it were 0, an
        // empty surface would pass too.
        const uint64_t loaded = pixelSum(poolSurface);
        ASSERT_NE(loaded, 0u);
        paintHalves();
        // Only the game screen has a slide-in, and 200 puts the frame in the middle of it.
        phaseCounter = c.intro == 0 ? 200 : 0;
        const int presents = headless::presentCount();

        wb::loseSurfaces();
        presentFrame();
        EXPECT_EQ(primarySurface->IsLost(), DD_OK);
        EXPECT_EQ(backBuffer->IsLost(), DD_OK);
        EXPECT_EQ(poolSurface->IsLost(), DD_OK);
        EXPECT_EQ(pixelSum(poolSurface), loaded) << "the pool is loaded again";
        // The frame that finds the surfaces lost only restores them. The counter shows it too: 200
        // + 6 = 206, without the second step that follows a copy.
        EXPECT_EQ(headless::presentCount(), presents);
        if (c.intro == 0) {
            EXPECT_EQ(phaseCounter, 206) << "only the step before the copy";
        }
        releaseScreenResources();
    }
}

TEST_F(PresentTest, ARequestedGameWaitsForTheEndOfTheSlideIn)
{
    build(Large);
    introState = IntroNone;
    // One frame short of the end: 468 + 12 = 480. The request made now must stay pending, and only
    // the call after the frame may start the game.
    phaseCounter = 468;
    startPending = 1;
    startRequestedGame();
    presentFrame();
    EXPECT_EQ(startPending, 1) << "the last step of the slide-in";
    EXPECT_EQ(phaseCounter, 480);
    startRequestedGame();
    EXPECT_EQ(startPending, 0);
    EXPECT_EQ(gameRunning, 1);
}

} // namespace
