// End Game with sheep on the pasture: they are knocked into the air, the
// game laughs, and it goes on until the last one has left at a side or the
// bottom; one knocked out of the top is not gone.
#include "play_run.h"

#include "app/window_proc.h"
#include "headless_audio.h"
#include "res/resource_ids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The top edge is left out on purpose, since a sheep above it can still fall back. On the left the
// whole picture must be outside: with a width of 50, x = -50 is not yet gone and -51 is.
bool leftTheScene(const Actor& s)
{
    return s.y >= 480 || s.x >= 640 || s.x + s.srcRight - s.srcLeft < 0;
}

// Tests the lower edge of the picture, with the frame's own offset, so it holds only when no part
// of the sheep reaches into the scene.
bool aboveTheTop(const Actor& s)
{
    return s.y + s.offsetY + (s.srcBottom - s.srcTop) < 0;
}

int sheepPresent()
{
    int present = 0;
    for (const Actor& s : sheep)
        present += s.state != Absent;
    return present;
}

class EndGameTest : public testing::TestWithParam<bool> {};

// Has two stages. Until endFrame is set, it waits for enough sheep and presses F3; after that it
// follows each sheep from frame to frame until none is left. The parameter turns on low gravity.
TEST_P(EndGameTest, TheKnockedSheepLeaveBeforeTheGameEnds)
{
    const bool lowGravityOn = GetParam();
    play::PlayRun program;
    int endFrame = 0;
    int finishedFrame = 0;
    bool sawAllAboveTheTop = false;
    // The state of each sheep when last looked at. A sheep that was there and is now Absent has
    // left since then.
    int32_t before[3] = {};
    program.everyFrame([&](int frame) {
        play::skipIntroAndStart(frame);
        if (frame == 3 && lowGravityOn)
            headless::pressKey(VK_F7);
        if (!endFrame) {
            const int onPasture =
                play::onThePasture(sheep[0]) + play::onThePasture(sheep[1]) + play::onThePasture(sheep[2]);
            // Two are enough: the third may be absent or in the air, and the checks below handle
            // both.
            if (gameRunning && onPasture >= 2) {
                endFrame = frame;
                for (int i = 0; i < 3; ++i)
                    before[i] = sheep[i].state;
                const size_t mark = play::soundMark();
                const size_t musicMark = headless::musicLog().size();
                headless::pressKey(VK_F3);
                // The marks are locals of this block and are gone when the checks run, so they are
                // captured by value.
                play::PlayRun::afterInput([&, mark, musicMark] {
                    EXPECT_EQ(gameEnding, 1);
                    // Both flags are set during the ending; gameRunning drops only with the last
                    // sheep.
                    EXPECT_EQ(gameRunning, 1);
                    EXPECT_EQ(gamePhase, Idle);
                    for (int i = 0; i < 3; ++i) {
                        if (before[i] == Absent) {
                            EXPECT_EQ(sheep[i].state, Absent);
                        } else {
                            EXPECT_TRUE(sheep[i].state >= Tumble1 && sheep[i].state <= Tumble3) << "sheep " << i;
                        }
                        // Brought up to date here, so that the next frame is compared with the
                        // state after the key and not before it.
                        before[i] = sheep[i].state;
                    }
                    EXPECT_EQ(play::soundsSince(mark), std::vector<std::string>{"LAUGH"});
                    const std::vector<std::string> music = headless::musicLog();
                    // Only the entries added since the key was pressed are compared, and there
                    // must be exactly one.
                    EXPECT_EQ(std::vector<std::string>(music.begin() + musicMark, music.end()),
                              std::vector<std::string>{"stop"});
                    EXPECT_EQ(musicState, 3) << "the tune waits for the next game";
                    EXPECT_FALSE(play::menuGrayed(IDM_START_GAME));
                    EXPECT_TRUE(play::menuGrayed(IDM_END_GAME));
                });
            }
            return frame < 6000;
        }
        // The menu already offers Start Game at this point, so the refusal shows in startPending,
        // which has to stay 0 in the frames that follow.
        if (frame == endFrame + 2)
            headless::pressKey(VK_F2); // refused while the sheep are still leaving
        for (int i = 0; i < 3; ++i) {
            const Actor& s = sheep[i];
            if (before[i] == Absent) {
                EXPECT_EQ(s.state, Absent) << "sheep " << i << " came back during the ending";
            } else if (s.state == Absent) {
                // The actor still holds its last position after it turns Absent, which is what
                // makes this check possible.
                EXPECT_TRUE(leftTheScene(s)) << "sheep " << i << " gone at " << s.x << "," << s.y;
            }
            before[i] = s.state;
        }
        if (sheepPresent() > 0) {
            EXPECT_EQ(gameRunning, 1);
            EXPECT_EQ(startPending, 0);
            EXPECT_FALSE(headless::cursorIsArrow());
            // Absent sheep count as above the top. At least one sheep is present in this branch,
            // so the result cannot be true for an empty pasture.
            bool allAbove = true;
            for (const Actor& s : sheep)
                allAbove = allAbove && (s.state == Absent || aboveTheTop(s));
            sawAllAboveTheTop = sawAllAboveTheTop || allAbove;
            return frame < endFrame + 2000;
        }
        // Reached only when no sheep is left; if the frame limit ends the run first, finishedFrame
        // stays 0 and the check after the run fails.
        finishedFrame = frame;
        EXPECT_EQ(gameRunning, 0);
        EXPECT_EQ(gameEnding, 0);
        EXPECT_TRUE(headless::cursorIsArrow());
        EXPECT_FALSE(play::menuGrayed(IDM_START_GAME));
        EXPECT_TRUE(play::menuGrayed(IDM_END_GAME));
        return false;
    });
    EXPECT_EQ(program.run(), 0);
    ASSERT_GT(endFrame, 0) << "never two sheep on the pasture";
    // Also proves that F2 was pressed while sheep were still leaving.
    EXPECT_GT(finishedFrame, endFrame + 2);
    if (lowGravityOn) {
        EXPECT_TRUE(sawAllAboveTheTop) << "no sheep was knocked out of the top";
    }
}

INSTANTIATE_TEST_SUITE_P(Gravity, EndGameTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Low" : "Normal");
                         });

} // namespace
