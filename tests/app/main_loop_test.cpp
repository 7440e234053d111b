// The main loop on the headless backend: the frame schedule, activation,
// messages during the wait, quitting and WM_QUIT.
#include "app/shutdown.h"
#include "app/window_proc.h"
#include "program_run.h"
#include "res/resource_ids.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using app_test::ProgramRun;

std::vector<uint32_t> gaps(const std::vector<uint32_t>& times)
{
    std::vector<uint32_t> result;
    for (size_t i = 1; i < times.size(); ++i)
        result.push_back(times[i] - times[i - 1]);
    return result;
}

TEST(MainLoopTest, FramesComeEveryFiftyMilliseconds)
{
    ProgramRun program;
    program.everyFrame([](int frame) { return frame < 30; });
    EXPECT_EQ(program.run(), 0);
    ASSERT_EQ(program.frameTimes().size(), 30u);
    EXPECT_EQ(gaps(program.frameTimes()), std::vector<uint32_t>(29, 50));
}

// The loop sleeps between frames, yet a message posted meanwhile is handled
// at once, and the frame after it still comes on time.
TEST(MainLoopTest, AMessageDuringTheWaitIsHandledAtOnce)
{
    ProgramRun program;
    int32_t gravityAfterOneMs = -1;
    uint32_t firstFrame = 0;
    program.everyFrame([&](int frame) {
        if (frame == 3) {
            firstFrame = headless::now();
            headless::schedule(firstFrame + 20, [] { PostMessageA(mainWindow, WM_KEYDOWN, VK_F7, 0); });
            headless::schedule(firstFrame + 21, [&] { gravityAfterOneMs = lowGravity; });
        }
        return frame < 5;
    });
    program.run();
    EXPECT_EQ(gravityAfterOneMs, 1);
    ASSERT_EQ(program.frameTimes().size(), 5u);
    EXPECT_EQ(program.frameTimes()[3], firstFrame + 50);
}

// Another application active: no frame runs and the schedule stands still.
TEST(MainLoopTest, NoFrameRunsWhileInactive)
{
    ProgramRun program;
    uint32_t lostAt = 0;
    uint32_t scheduleWhileAway = 0;
    int framesWhileAway = -1;
    program.everyFrame([&](int frame) {
        if (frame == 4) {
            lostAt = headless::now();
            headless::setActive(false);
            headless::schedule(lostAt + 1000, [&] {
                framesWhileAway = static_cast<int>(program.frameTimes().size()) - 4;
                scheduleWhileAway = nextFrameTime;
                PostMessageA(mainWindow, WM_COMMAND, IDM_EXIT, 0);
            });
        }
        return true;
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(framesWhileAway, 0);
    EXPECT_EQ(scheduleWhileAway, lostAt + 50);
    EXPECT_EQ(program.frameTimes().size(), 4u);
}

TEST(MainLoopTest, ALateFrameMovesTheScheduleOn)
{
    ProgramRun program;
    program.everyFrame([](int frame) {
        if (frame == 3)
            headless::advance(120); // this frame took 120 ms
        return frame < 6;
    });
    program.run();
    std::vector<uint32_t> expected = {50, 50, 120, 50, 50};
    EXPECT_EQ(gaps(program.frameTimes()), expected);
}

// The 32-bit clock wraps 49.7 days after it started (on Windows, after boot):
// frames keep their pace across it, a late one included.
TEST(MainLoopTest, FramesKeepTheirPaceAcrossTheClocksWrap)
{
    ProgramRun program;
    headless::advance(0u - 1000u);
    // A loop that runs frames without waiting would never move this clock.
    headless::onPresent([](int count) {
        if (count > 200)
            headless::closeWindow();
    });
    int lateFrame = 0;
    program.everyFrame([&](int frame) {
        if (lateFrame == 0 && 0u - headless::now() <= 100u) {
            headless::advance(120); // this frame ends past the wrap
            lateFrame = frame;
        }
        return frame < 40;
    });
    program.run();
    ASSERT_EQ(program.frameTimes().size(), 40u);
    ASSERT_GT(lateFrame, 1);
    std::vector<uint32_t> expected(39, 50);
    expected[static_cast<size_t>(lateFrame) - 1] = 120;
    EXPECT_EQ(gaps(program.frameTimes()), expected);
    EXPECT_LT(program.frameTimes().back(), 2000u) << "the clock has wrapped";
}

// Away for longer than half the clock's range: the first frame after it still
// runs at once.
TEST(MainLoopTest, AFrameRunsAtOnceAfterWeeksAway)
{
    ProgramRun program;
    constexpr uint32_t day = 24 * 60 * 60 * 1000;
    uint32_t backAt = 0;
    program.everyFrame([&](int frame) {
        if (frame == 4) {
            headless::setActive(false);
            headless::schedule(headless::now() + 12 * day, [&] {
                headless::schedule(headless::now() + 13 * day, [&] {
                    backAt = headless::now();
                    headless::setActive(true);
                });
            });
        }
        return frame < 5;
    });
    program.run(26 * day);
    ASSERT_EQ(program.frameTimes().size(), 5u);
    EXPECT_EQ(program.frameTimes()[4], backAt);
}

// Exit is noticed only once the queue is empty: every message after it is
// still handled, and the settings then saved show it.
TEST(MainLoopTest, QuitWaitsForAnEmptyQueue)
{
    ProgramRun program;
    program.everyFrame([](int frame) {
        if (frame == 2) {
            PostMessageA(mainWindow, WM_COMMAND, IDM_EXIT, 0);
            for (int i = 0; i < 3; ++i)
                PostMessageA(mainWindow, WM_KEYDOWN, VK_F7, 0);
        }
        return true;
    });
    EXPECT_EQ(program.run(10000), 0);
    EXPECT_EQ(program.frameTimes().size(), 2u);
    std::vector<uint8_t> saved = app_test::readFile(program.folder().xdgSettings());
    ASSERT_EQ(saved.size(), 32u);
    EXPECT_EQ(saved[14], 1) << "low gravity toggled three times";
    EXPECT_TRUE(headless::messageBoxes().empty());
    EXPECT_FALSE(headless::mainWindowState().exists);
}

TEST(MainLoopTest, QuitMessageEndsAtOnceWithItsCode)
{
    ProgramRun program;
    program.everyFrame([](int frame) {
        if (frame == 2)
            PostQuitMessage(7);
        return true;
    });
    EXPECT_EQ(program.run(10000), 7);
    EXPECT_FALSE(std::filesystem::exists(program.folder().xdgSettings())) << "nothing is saved";
    EXPECT_TRUE(headless::mainWindowState().exists) << "nor released";
    EXPECT_TRUE(headless::messageBoxes().empty());
    // The process would end here; the test releases what the run left.
    shutdownApplication();
}

} // namespace
