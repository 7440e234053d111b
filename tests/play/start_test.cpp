// A game asked for with F2 during the intro: it starts on the first frame
// after the slide-in, and the sheep come in at both edges of their rows.
#include "play_run.h"

#include "app/window_proc.h"
#include "game/frames.h"
#include "game/world.h"
#include "res/resource_ids.h"

#include <gtest/gtest.h>

namespace {

// Plays one whole program run from a per-frame callback and checks the globals as each milestone
// passes: the pending request at frame 3, the end of the slide-in, the first running frame, then
// the sheep's entries. The callback notes each milestone in a local, and the assertions after
// run() compare them, so one that was never reached shows up there as zero or false. The run
// closes once both edges have been seen, or at frame 4000.
TEST(StartTest, AGameStartsAfterTheSlideInAndSheepEnterFromBothSides)
{
    play::PlayRun program;
    int slideInOver = 0;
    int started = 0;
    bool enteredLeft = false;
    bool enteredRight = false;
    int32_t before[3] = {};
    program.everyFrame([&](int frame) {
        play::skipIntroAndStart(frame);
        if (frame == 3) {
            // F2 asks for a game without changing what the Game menu offers.
            EXPECT_EQ(introState, 26);
            EXPECT_EQ(startPending, 1);
            EXPECT_EQ(gamePhase, Idle);
        }
        if (!slideInOver && introState == 0 && phaseCounter >= 480) {
            slideInOver = frame;
            EXPECT_EQ(gameRunning, 0) << "started before the slide-in was over";
            EXPECT_TRUE(headless::cursorIsArrow());
        }
        if (!started && gameRunning) {
            started = frame;
            EXPECT_EQ(gamePhase, Playing);
            EXPECT_EQ(startPending, 0);
            EXPECT_FALSE(headless::cursorIsArrow()) << "the gun sight is the cursor during a game";
            EXPECT_EQ(headless::cursorHotX(), 15);
            EXPECT_EQ(headless::cursorHotY(), 15);
            EXPECT_TRUE(play::menuGrayed(IDM_START_GAME));
            EXPECT_FALSE(play::menuGrayed(IDM_END_GAME));
            for (const Actor& s : sheep) {
                EXPECT_EQ(s.state, Absent);
                EXPECT_GE(s.timer, 0);
                EXPECT_LE(s.timer, 300);
            }
        }
        // before holds each sheep's state at the previous frame, so an entry is the single frame
        // where Absent turns into Walk1 or Run1. The exact x values hold only then, before the
        // sheep has moved on.
        for (int i = 0; i < 3 && started; ++i) {
            const Actor& s = sheep[i];
            if (before[i] == Absent && (s.state == Walk1 || s.state == Run1)) {
                EXPECT_EQ(s.y, rowGroundY[s.row]);
                if (s.mirrored) {
                    EXPECT_EQ(s.x, 639);
                    enteredRight = true;
                } else {
                    EXPECT_EQ(s.x, -122) << "the right column of the picture on screen column 0";
                    // srcRight is the last column itself, not one past it: with x at -122 the
                    // difference has to be 122, giving -122 + 122 = 0.
                    EXPECT_EQ(s.x + s.srcRight - s.srcLeft, 0);
                    enteredLeft = true;
                }
            }
            before[i] = s.state;
        }
        return !(enteredLeft && enteredRight) && frame < 4000;
    });
    EXPECT_EQ(program.run(), 0);
    ASSERT_GT(slideInOver, 0);
    EXPECT_EQ(started, slideInOver + 1);
    EXPECT_TRUE(enteredLeft);
    EXPECT_TRUE(enteredRight);
}

} // namespace
