// Size changes that fail, and where the window opens.
#include "app/window_proc.h"
#include "program_run.h"
#include "res/resource_ids.h"
#include "script.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using app_test::menuChecked;

// Runs the program through menu commands whose size change fails, and feeds it stored window
// centres, then checks the window, the globals and the saved file. A script step acts in one frame
// and is checked in the next, by which time the change and its fallback are over. Without a
// settings file the program starts in Large, the size that a fallback returns to.
TEST(SizeChangeTest, AFailedChangeFallsBackSilently)
{
    app_test::ProgramRun program;
    app_test::Script script({
        {"Super Size! without exclusive access",
         [] {
             // One failure is used up by the attempt at Super Size, so the fallback's own call
             // succeeds.
             wb::injectFault("SetCooperativeLevel", 0, 1);
             EXPECT_TRUE(headless::chooseMenuItem(IDM_SUPER_SIZE));
         },
         [] {
             EXPECT_EQ(sizeMode, Large);
             EXPECT_EQ(errorText, nullptr);
             EXPECT_FALSE(headless::mainWindowState().fullScreen);
             EXPECT_TRUE(headless::mainWindowState().visible);
             EXPECT_TRUE(menuChecked(IDM_LARGE));
             EXPECT_FALSE(menuChecked(IDM_SUPER_SIZE));
         },
         [] { return introState >= 2; }},
        {"Small without its graphics pool",
         [] {
             // The pool is tried from the module and then as a file.
             wb::injectFault("LoadImageA", 0, 2);
             EXPECT_TRUE(headless::chooseMenuItem(IDM_SMALL));
         },
         [] {
             // Both failures are spent on the pool for Small, so loading the one for Large works
             // again.
             EXPECT_EQ(sizeMode, Large);
             EXPECT_EQ(errorText, nullptr);
             EXPECT_NE(poolSurface, nullptr) << "the pool is back";
             EXPECT_TRUE(menuChecked(IDM_LARGE));
         }},
        {"the program runs on", nullptr, [] { EXPECT_EQ(quitRequested, 0); }},
        {"Exit", [] { headless::chooseMenuItem(IDM_EXIT); }, nullptr},
    });
    program.everyFrame([&](int) { return script.onFrame(); });
    EXPECT_EQ(program.run(), 0);
    // Exit may end the program before another frame, so a last step that has acted counts as
    // finished.
    EXPECT_TRUE(script.finished()) << "stuck at " << script.stuckAt();
    EXPECT_TRUE(headless::messageBoxes().empty());
}

TEST(SizeChangeTest, AFailedFallbackEndsTheProgramWithItsMessage)
{
    app_test::ProgramRun program;
    program.everyFrame([](int frame) {
        if (frame == 3) {
            // Changed while the program runs, so that the saved file shows whether the quit path
            // wrote the current values.
            lowGravity = 1;
            // Without counts the fault lasts, so the change to Medium and the return to Large both
            // fail. The destructor of ProgramRun lifts it.
            wb::injectFault("SetCooperativeLevel");
            EXPECT_TRUE(headless::chooseMenuItem(IDM_MEDIUM));
        }
        // The callback does not close the window, so the end after frame 3 has to come from the
        // program itself.
        return true;
    });
    EXPECT_EQ(program.run(10000), 1);
    EXPECT_EQ(program.frameTimes().size(), 3u);
    auto boxes = headless::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Woolblast Error");
    EXPECT_EQ(boxes[0].text,
              "Could not change modes, and could not restore original mode. System resources may be low");
    EXPECT_FALSE(headless::mainWindowState().exists);
    const std::vector<uint8_t> saved = app_test::readFile(program.folder().xdgSettings());
    ASSERT_EQ(saved.size(), 32u) << "the normal quit path saves";
    // Bytes 0 and 14 are the low bytes of the size mode and Low Gravity. The size saved is the one
    // from before the failed change.
    EXPECT_EQ(saved[0], Large);
    EXPECT_EQ(saved[14], 1);
}

// The window opens around the stored centre, moved only as far as it takes
// to lie on the 1920x1080 desktop, whatever the settings held; the centre
// then saved is the window's own.
TEST(SizeChangeTest, TheWindowOpensAroundTheStoredCentreOnTheDesktop)
{
    struct Case {
        int32_t centreX, centreY;
        int expectedX, expectedY; // of the 640x500 window
    };
    // The expected corner is the centre less half the window, 320 and 250, held within 0 to 1280
    // and 0 to 580. So 1000,600 gives 680,350, while 10,700 gives -310, raised to 0, and 450.
    // INT32_MIN less 320 does not fit in 32 bits, so the extreme centres also test the arithmetic.
    const Case cases[] = {
        {10, 10, 0, 0},
        {10, 700, 0, 450},
        {1000, 600, 680, 350},
        {5000, 4000, 1280, 580},
        {INT32_MIN, INT32_MIN, 0, 0},
        {INT32_MAX, INT32_MAX, 1280, 580},
        {2147483000, -2147483000, 1280, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.centreX) + "," + std::to_string(c.centreY));
        app_test::ProgramRun program;
        // Zeros are valid for the other fields; the centre goes to offsets 20 and 24, low byte
        // first. The file has to be written after ProgramRun has made its folder current.
        std::vector<uint8_t> settings(32, 0);
        for (int i = 0; i < 4; ++i) {
            settings[20 + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.centreX) >> (8 * i));
            settings[24 + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.centreY) >> (8 * i));
        }
        app_test::writeFile("Woolblast.cfg", settings);
        headless::WindowState shown;
        program.everyFrame([&](int) {
            // Copied during the first frame, because returning false then closes the window.
            shown = headless::mainWindowState();
            return false;
        });
        program.run(5000);
        ASSERT_EQ(shown.width, 640);
        ASSERT_EQ(shown.height, 500);
        EXPECT_EQ(shown.x, c.expectedX);
        EXPECT_EQ(shown.y, c.expectedY);
        const std::vector<uint8_t> saved = app_test::readFile("Woolblast.cfg");
        ASSERT_EQ(saved.size(), 32u);
        uint32_t savedX = 0, savedY = 0;
        for (int i = 0; i < 4; ++i) {
            savedX |= uint32_t{saved[20 + i]} << (8 * i);
            savedY |= uint32_t{saved[24 + i]} << (8 * i);
        }
        // Half the window is added back to its corner: a stored 10,10 is saved as 320,250, while
        // 1000,600 comes back unchanged.
        EXPECT_EQ(static_cast<int32_t>(savedX), c.expectedX + 320);
        EXPECT_EQ(static_cast<int32_t>(savedY), c.expectedY + 250);
    }
}

} // namespace
