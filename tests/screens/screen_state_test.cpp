// The screens' start values, whatever a previous run left behind.
#include "game/world.h"
#include "media/music.h"
#include "media/sounds.h"
#include "screens/about.h"
#include "screens/intro.h"
#include "screens/screen_state.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenStateTest, ResetGivesEveryStartValue)
{
    // Everything checked below first gets a value other than its start value, so only a real reset
    // can pass.
    cursorShown = 0;
    introCountdown = creditsPage = 8;
    companyLineX = presentsLineX = 40;
    blastFrames = -1;
    // Static, so the pointers stored below remain valid after the test body ends.
    static char leftOver[] = "left over";
    for (int slot = 0; slot < soundSlotCount; ++slot)
        soundNames[slot] = leftOver;
    musicFile = leftOver;

    resetScreenState();

    EXPECT_EQ(cursorShown, 1) << "the intro's typing cursor starts shown";
    // The OR of two values is 0 only when both are 0.
    EXPECT_EQ(introCountdown | creditsPage, 0);
    EXPECT_EQ(companyLineX | presentsLineX, 0);
    EXPECT_EQ(blastFrames, 0) << "the first game frame cleans the blast area once";
    for (int slot = 0; slot < soundSlotCount; ++slot)
        EXPECT_EQ(soundNames[slot], nullptr);
    EXPECT_EQ(musicFile, nullptr);
}

} // namespace
