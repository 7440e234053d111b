/*
 * Plays the whole program headlessly, opens the about screen from the first intro frame and checks
 * its timing, page order, exits and music. Each test hands openAboutAtStart a check that runs
 * after every presented frame, reads the program's globals there and ends the run by returning
 * false. What a check gathers in captured locals is asserted once run() has returned. The
 * state-length test works from the frame records ScreenRun keeps, folded together by
 * aboutStateRuns.
 */
#include "screen_run.h"

#include "media/music.h"
#include "media/sprite.h"
#include "screens/about.h"
#include "state/globals.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using screens_test::ScreenRun;

namespace {

// The about screen opens with F9 on the first intro frame.
void openAboutAtStart(ScreenRun& run, std::function<bool(int)> check)
{
    // ScreenRun holds a single callback, so the key press and the caller's check have to share it.
    // The check is moved into the closure because it is called long after this function returns.
    run.everyFrame([check = std::move(check)](int frame) {
        if (frame == 1)
            headless::pressKey(VK_F9);
        return check(frame);
    });
}

// Consecutive frames that started in the same about state, in order.
std::vector<std::pair<int, int>> aboutStateRuns(const ScreenRun& run)
{
    std::vector<std::pair<int, int>> runs;
    for (const auto& frame : run.frames()) {
        if (frame.aboutState == 0)
            continue;
        // A change of state opens a new pair, so states 0, 1, 1, 2 give {1, 2}, {2, 1}. A state
        // that comes back later gets a pair of its own, which keeps the order visible.
        if (runs.empty() || runs.back().first != frame.aboutState)
            runs.push_back({frame.aboutState, 0});
        ++runs.back().second;
    }
    return runs;
}

TEST(AboutScreen, WipesInEightyTwoFramesThenShowsTenPicturesThenPagesOf190Frames)
{
    ScreenRun run;
    int pagesStarted = 0;
    openAboutAtStart(run, [&](int) {
        // Counts a page when a frame leaves state 13 with its counter at 0. Ending at the third
        // start leaves two whole pages on record, each 50 + 70 + 50 + 20 = 190 frames.
        if (aboutState == 13 && phaseCounter == 0)
            ++pagesStarted;
        return pagesStarted < 3;
    });
    run.run();

    const std::vector<std::pair<int, int>> runs = aboutStateRuns(run);
    const std::vector<std::pair<int, int>> expected = {
        {1, 82}, {2, 1},  {3, 1},   {4, 1},   {5, 1},   {6, 1},   {7, 1},   {8, 1},   {9, 1},   {10, 1},
        {11, 1}, {12, 1}, {13, 50}, {14, 70}, {15, 50}, {16, 20}, {13, 50}, {14, 70}, {15, 50}, {16, 20},
    };
    // The iterator arithmetic below needs at least these 20 runs; whatever the third page adds
    // after them is ignored.
    ASSERT_GE(runs.size(), expected.size());
    const std::vector<std::pair<int, int>> firstRuns(runs.begin(), runs.begin() + expected.size());
    EXPECT_EQ(firstRuns, expected);
    // The picture ends on its tenth frame, the bottom right of the grid.
    EXPECT_EQ(screenSprite1.srcLeft, 250);
    EXPECT_EQ(screenSprite1.srcTop, 1200);
}

TEST(AboutScreen, SmallPictureRisesOnPageSevenOfTheFirstPassOnlyAndPagesCycle)
{
    ScreenRun run;
    std::vector<int> pageOrder;
    // Neither expected position is -1, so a page 7 that never holds fails the test.
    int smallPictureYOnFirstHold = -1;
    int smallPictureXOnSecondHold = -1;
    openAboutAtStart(run, [&](int) {
        if (aboutState == 13 && phaseCounter == 0)
            pageOrder.push_back(creditsPage);
        if (aboutState == 14 && creditsPage == 7) {
            // Page 7 is the 8th entry on the first pass and the 30th (22 + 8) on the second, so 23
            // separates the two.
            if (pageOrder.size() < 23)
                smallPictureYOnFirstHold = screenSprite2.y;
            else
                smallPictureXOnSecondHold = screenSprite2.x;
        }
        // The 31st entry is page 30 % 22 = 8, by which time page 7 has held twice.
        return pageOrder.size() < 31;
    });
    run.run(2 * 60 * 60 * 1000);

    ASSERT_GE(pageOrder.size(), 31u);
    for (size_t i = 0; i < pageOrder.size(); ++i)
        EXPECT_EQ(pageOrder[i], static_cast<int>(i % 22)) << "page " << i;
    EXPECT_EQ(smallPictureYOnFirstHold, 380);
    // The screen is 640 pixels wide, so at this x the picture stands just past its right edge.
    EXPECT_EQ(smallPictureXOnSecondHold, 640);
}

// How the about screen is left, and what becomes of the music then.
struct Closing {
    const char* name;
    void (*act)();
    // The musicState expected one frame after the action.
    uint16_t musicAfter;
};

const Closing closings[] = {
    {"click", [] { headless::click(320, 240); }, OnWaiting},
    {"F2", [] { headless::pressKey(VK_F2); }, OnPlaying},
};

class AboutClosing : public ::testing::TestWithParam<Closing> {};

TEST_P(AboutClosing, HandsBackThroughTheCurtainToThePasture)
{
    const Closing& closing = GetParam();
    ScreenRun run;
    int closedAtFrame = 0;
    // 0xFFFF marks the music as not read yet.
    uint16_t musicWhenClosed = 0xFFFF;
    bool curtainAfterClosing = false;
    std::string moduleAtPasture;
    openAboutAtStart(run, [&](int frame) {
        // The theme plays once the first page fades in; leave on page 1.
        if (closedAtFrame == 0 && aboutState == 13 && creditsPage == 1) {
            closing.act();
            closedAtFrame = frame;
        } else if (closedAtFrame != 0 && musicWhenClosed == 0xFFFF) {
            // The else branch puts this at least one frame after the action, so the program has
            // had time to handle the input.
            musicWhenClosed = musicState;
        }
        if (closedAtFrame != 0 && introState == 26 && aboutState == 0)
            curtainAfterClosing = true;
        if (closedAtFrame != 0 && introState == 0 && moduleAtPasture.empty()) {
            char path[MAX_PATH] = {};
            GetModuleFileNameA(resourceModule, path, MAX_PATH);
            moduleAtPasture = path;
        }
        return moduleAtPasture.empty();
    });
    run.run();
    EXPECT_NE(closedAtFrame, 0) << closing.name;
    EXPECT_EQ(musicWhenClosed, closing.musicAfter) << closing.name;
    EXPECT_TRUE(curtainAfterClosing) << closing.name;
    EXPECT_NE(moduleAtPasture.find("Radido.dll"), std::string::npos) << closing.name << ": " << moduleAtPasture;
}

INSTANTIATE_TEST_SUITE_P(ClickAndStart, AboutClosing, ::testing::ValuesIn(closings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AboutScreen, TheThemeStartsFromTheBeginningWhenTheFirstPageFadesIn)
{
    ScreenRun run;
    uint16_t musicAtFirstPage = 0xFFFF;
    std::vector<std::string> log;
    openAboutAtStart(run, [&](int) {
        if (aboutState == 13 && creditsPage == 0 && musicAtFirstPage == 0xFFFF) {
            musicAtFirstPage = musicState;
            log = headless::musicLog();
        }
        return aboutState != 14;
    });
    run.run();
    EXPECT_EQ(musicAtFirstPage, OnPlaying);
    // Guards the index log.size() - 2 used below.
    ASSERT_GE(log.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(log[log.size() - 2].rfind("open ", 0), 0u) << log[log.size() - 2];
    EXPECT_NE(log[log.size() - 2].find("~is"), std::string::npos) << log[log.size() - 2];
    EXPECT_EQ(log.back(), "play from start");
}

} // namespace
