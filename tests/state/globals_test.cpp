// The start values, whatever a previous run left behind.
#include "state/globals.h"
#include "state/reset_globals.h"

#include <gtest/gtest.h>

namespace {

TEST(GlobalsTest, ResetGivesEveryStartValue)
{
    // The values set here are meant to differ from the start values, so a variable that
    // resetGlobals misses keeps its old value and fails below. A new global needs a line in both
    // halves.
    sizeMode = Small;
    soundEffects = 0;
    targetingComputer = lowGravity = rubberSheep = 1;
    weapon = Railgun;
    musicState = OnPlaying;
    windowCentreX = windowCentreY = 77;
    introState = IntroPhase(9);
    aboutState = AboutPhase(9);
    gamePhase = GamePhase(9);
    phaseCounter = startPending = gameRunning = gameEnding = shotCooldown = 5;
    targetingCountdown = targetSheep = 2;
    quitRequested = appActive = 1;
    nextFrameTime = 1234;
    errorText = "left over";
    soundAvailable = 1;
    presentRect = screenRect = RECT{1, 2, 3, 4};

    resetGlobals();

    EXPECT_EQ(sizeMode, Large);
    EXPECT_EQ(soundEffects, 1);
    // Values joined with | give 0 just when each of them is 0, so one check covers the group.
    EXPECT_EQ(targetingComputer | lowGravity | rubberSheep, 0);
    EXPECT_EQ(weapon, 0);
    EXPECT_EQ(musicState, OffWaiting);
    EXPECT_EQ(windowCentreX | windowCentreY, 0);
    EXPECT_EQ(introState, 0);
    EXPECT_EQ(aboutState, 0);
    EXPECT_EQ(gamePhase, 0);
    EXPECT_EQ(phaseCounter | startPending | gameRunning | gameEnding | shotCooldown, 0);
    // This countdown does not start at zero; it was set to 2 above, so 25 must come from the
    // reset.
    EXPECT_EQ(targetingCountdown, 25);
    EXPECT_EQ(targetSheep, 0);
    EXPECT_EQ(quitRequested | appActive | soundAvailable, 0);
    EXPECT_EQ(nextFrameTime, 0u);
    EXPECT_EQ(errorText, nullptr);
    EXPECT_EQ(presentRect.right | screenRect.right, 0);
}

} // namespace
