#include "screen_run.h"

#include "game/effects.h"
#include "game/random.h"
#include "media/sprite.h"
#include "screens/intro.h"
#include "state/globals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using screens_test::ScreenRun;

namespace {

// Closes the program a few frames after the game screen has slid in.
bool untilPastureShows(int)
{
    return !(introState == 0 && phaseCounter >= 480);
}

TEST(IntroScreen, EveryPhaseLastsItsFramesAnd644InAll)
{
    ScreenRun run;
    run.everyFrame(untilPastureShows);
    EXPECT_EQ(run.run(), 0);

    const std::map<int, int> expected = {
        {1, 30},  {2, 24},   {3, 30},  {4, 9},   {5, 30},  {6, 1},   {7, 1},    {8, 1},   {9, 1},
        {10, 1},  {11, 1},   {12, 45}, {13, 1},  {14, 1},  {15, 1},  {16, 1},   {17, 1},  {18, 10},
        {19, 15}, {20, 115}, {21, 51}, {22, 15}, {23, 20}, {24, 57}, {25, 100}, {26, 82},
    };
    const std::map<int, int> lengths = run.introPhaseLengths();
    EXPECT_EQ(lengths, expected);
    int total = 0;
    for (const auto& [phase, frames] : lengths)
        total += frames;
    EXPECT_EQ(total, 644);
}

TEST(IntroScreen, TypesBothLinesWithABlipForAllButTheFirstCharacter)
{
    ScreenRun run;
    std::string lineAfterPhase2;
    std::string presentsAfterPhase4;
    run.everyFrame([&](int) {
        if (introState == 3 && lineAfterPhase2.empty())
            lineAfterPhase2 = companyLine;
        if (introState == 5 && presentsAfterPhase4.empty())
            presentsAfterPhase4 = presentsLine;
        return introState != 6;
    });
    run.run();
    EXPECT_EQ(lineAfterPhase2, "Quenlar Technologies LTD_");
    EXPECT_EQ(presentsAfterPhase4, "presents_");
    // The intro's first sound buffer is the "BLIP" of slot 0.
    EXPECT_EQ(run.playsOfVoiceCreated(0), 31);
}

TEST(IntroScreen, TheShakeDrawsDxThenDyFromTheCalendarSeedWithAFallingAmplitude)
{
    ScreenRun run;
    std::vector<std::pair<int, int>> shake;
    std::pair<int, int> sheepAtTitle{};
    run.everyFrame([&](int) {
        // Where the sheep stood in a frame that began in phase 23, or in the
        // first frame of the title.
        const uint16_t began = run.frames().back().introState;
        const std::pair<int, int> at = {screenSprite1.x, screenSprite1.y};
        if (began == 23)
            shake.push_back(at);
        else if (began == 24 && sheepAtTitle.first == 0)
            sheepAtTitle = at;
        return introState != 25;
    });
    run.run();

    // The set-up seeds from the calendar (the run fixes it) and the clouds
    // take their draws; the shake's come next, one pair a frame.
    seedRandom(1700000000);
    scatterClouds();
    ASSERT_EQ(shake.size(), 20u);
    for (int frame = 0; frame < 20; ++frame) {
        const int amplitude = 20 - frame;
        const int dx = randomInRange(-amplitude, amplitude);
        const int dy = randomInRange(-amplitude, amplitude);
        EXPECT_EQ(shake[frame], std::make_pair(180 + dx, 101 + dy)) << "frame " << frame;
    }
    // The sheep stays where the last shake left it.
    EXPECT_EQ(sheepAtTitle, shake.back());
}

// Each way of skipping, taken in the middle of typing the company line.
struct Skip {
    const char* name;
    void (*act)();
    bool startsGame;
};

const Skip skips[] = {
    {"click", [] { headless::click(320, 240); }, false},
    {"escape", [] { headless::pressKey(VK_ESCAPE); }, false},
    {"F2", [] { headless::pressKey(VK_F2); }, true},
};

class IntroSkip : public ::testing::TestWithParam<Skip> {};

TEST_P(IntroSkip, JumpsToTheCurtainOverTheHalfTypedLine)
{
    const Skip& skip = GetParam();
    ScreenRun run;
    std::string lineAtCurtain;
    int curtainFrame = 0;
    bool gameStarted = false;
    run.everyFrame([&](int frame) {
        if (frame == 40)
            skip.act();
        if (introState == 26 && curtainFrame == 0) {
            curtainFrame = frame;
            lineAtCurtain = companyLine;
        }
        gameStarted = gameStarted || gameRunning != 0;
        // 82 frames of curtain and 40 of slide-in; a requested game starts next.
        return curtainFrame == 0 || frame < curtainFrame + 130;
    });
    run.run();
    EXPECT_EQ(curtainFrame, 41) << skip.name;
    // Eleven characters typed by frame 40: the curtain falls over them.
    EXPECT_EQ(lineAtCurtain, "Quenlar Tec_") << skip.name;
    EXPECT_EQ(gameStarted, skip.startsGame) << skip.name;
}

INSTANTIATE_TEST_SUITE_P(ClickEscapeAndStart, IntroSkip, ::testing::ValuesIn(skips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IntroScreen, ClickAndEscapeDuringTheCurtainChangeNothingButF2StartsAGameAfterTheSlideIn)
{
    ScreenRun run;
    int curtainFrames = 0;
    int startedAtPhaseCounter = -1;
    run.everyFrame([&](int) {
        if (introState == 26) {
            if (++curtainFrames == 10) {
                headless::click(100, 100);
                headless::pressKey(VK_ESCAPE);
                headless::pressKey(VK_F2);
            }
        }
        if (gameRunning && startedAtPhaseCounter < 0)
            startedAtPhaseCounter = phaseCounter;
        return !(gameRunning && introState == 0);
    });
    run.run();
    EXPECT_EQ(curtainFrames, 82);
    EXPECT_EQ(startedAtPhaseCounter, 480);
}

TEST(IntroScreen, HandsOverToTheGameScreensModule)
{
    ScreenRun run;
    std::string moduleAtPasture;
    run.everyFrame([&](int) {
        if (introState == 0 && moduleAtPasture.empty()) {
            char path[MAX_PATH] = {};
            GetModuleFileNameA(resourceModule, path, MAX_PATH);
            moduleAtPasture = path;
        }
        return untilPastureShows(0);
    });
    run.run();
    EXPECT_NE(moduleAtPasture.find("Radido.dll"), std::string::npos) << moduleAtPasture;
}

} // namespace
