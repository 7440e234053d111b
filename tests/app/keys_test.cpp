// Every key and character, with the menu's check marks and grayed items
// after it, through one whole run: options and weapons on the intro (where
// no game frame runs down the counters), then a game, its end and the about
// screen.
#include "app/window_proc.h"
#include "media/music.h"
#include "program_run.h"
#include "res/resource_ids.h"
#include "script.h"

#include <gtest/gtest.h>

namespace {

using app_test::menuChecked;
using app_test::menuGrayed;
using app_test::Step;

// Short form for the steps below; the key goes through the headless backend like a player's.
void press(UINT key)
{
    headless::pressKey(key);
}

// Takes which of the three items should be available, the opposite of grayed. Starting and ending
// a game exclude each other in each state checked here.
void expectGameItems(bool start, bool end, bool about)
{
    EXPECT_EQ(!menuGrayed(IDM_START_GAME), start);
    EXPECT_EQ(!menuGrayed(IDM_END_GAME), end);
    EXPECT_EQ(!menuGrayed(IDM_ABOUT), about);
}

// One run carries all the steps, so their order matters: options and weapons set on the intro are
// still in force later and end up in the settings file. Exact counter values hold because of where
// each step stands. A shot leaves the cooldown at 24, for example, and the click in the next step
// finds it at 23, which shows that the frame counted down and the click did not start it again.
TEST(KeysTest, EveryKeyAndCharacter)
{
    app_test::ProgramRun program;
    // Lives outside the steps because a step's input stores it and the same step's check compares
    // with it.
    int32_t aboutCounter = 0;
    uint16_t musicBefore = 0;
    app_test::Script script({
        {"start-up", nullptr,
         [] {
             EXPECT_GE(introState, 1);
             EXPECT_TRUE(menuChecked(IDM_SOUND_EFFECTS));
             EXPECT_TRUE(menuChecked(IDM_ANNOYING_MUSIC));
             EXPECT_TRUE(menuChecked(IDM_LARGE));
             EXPECT_TRUE(menuChecked(IDM_SNIPER_RIFLE));
             EXPECT_FALSE(menuChecked(IDM_TARGETING_COMPUTER));
             expectGameItems(true, false, true);
         }},
        {"F4 off", [] { press(VK_F4); },
         [] {
             EXPECT_EQ(soundEffects, 0);
             EXPECT_FALSE(menuChecked(IDM_SOUND_EFFECTS));
         }},
        {"F4 on", [] { press(VK_F4); },
         [] {
             EXPECT_EQ(soundEffects, 1);
             EXPECT_TRUE(menuChecked(IDM_SOUND_EFFECTS));
         }},
        {"F5 off", [] { press(VK_F5); },
         [] {
             EXPECT_FALSE(musicOn());
             EXPECT_FALSE(menuChecked(IDM_ANNOYING_MUSIC));
         }},
        {"F5 on", [] { press(VK_F5); },
         [] {
             EXPECT_TRUE(musicOn());
             EXPECT_TRUE(menuChecked(IDM_ANNOYING_MUSIC));
         }},
        {"T with the targeting computer off", [] { headless::typeChar('t'); }, [] { EXPECT_EQ(targetSheep, 0); }},
        {"F6 on",
         [] {
             // A value other than 25, so the check can tell that F6 set the countdown anew.
             targetingCountdown = 3;
             press(VK_F6);
         },
         [] {
             EXPECT_EQ(targetingComputer, 1);
             EXPECT_EQ(targetingCountdown, 25);
             EXPECT_TRUE(menuChecked(IDM_TARGETING_COMPUTER));
         }},
        {"t, T, t cycle the target",
         [] {
             headless::typeChar('t');
             headless::typeChar('T');
         },
         [] { EXPECT_EQ(targetSheep, 2); }},
        {"and back to the first",
         [] {
             // Set low again, since the countdown still stands at 25 from F6 and a reset would not
             // show.
             targetingCountdown = 4;
             headless::typeChar('t');
         },
         [] {
             // The target went from 0 by two presses to 2, and the third wraps it round to 0; both
             // t and T move it forward.
             EXPECT_EQ(targetSheep, 0);
             EXPECT_EQ(targetingCountdown, 25);
         }},
        {"F6 off", [] { press(VK_F6); },
         [] {
             EXPECT_EQ(targetingComputer, 0);
             EXPECT_FALSE(menuChecked(IDM_TARGETING_COMPUTER));
         }},
        {"F7 and F8 on",
         [] {
             press(VK_F7);
             press(VK_F8);
         },
         [] {
             EXPECT_EQ(lowGravity, 1);
             EXPECT_EQ(rubberSheep, 1);
             EXPECT_TRUE(menuChecked(IDM_LOW_GRAVITY));
             EXPECT_TRUE(menuChecked(IDM_RUBBER_SHEEP));
         }},
        {"3 takes the railgun", [] { headless::typeChar('3'); },
         [] {
             EXPECT_EQ(weapon, 2);
             // Taking another weapon starts a cooldown of its own. It stays at exactly 15 here
             // because the intro runs no game frame.
             EXPECT_EQ(shotCooldown, 15);
             EXPECT_TRUE(menuChecked(IDM_RAILGUN));
             EXPECT_FALSE(menuChecked(IDM_SNIPER_RIFLE));
         }},
        {"3 again changes nothing",
         [] {
             // If choosing the weapon already held counted as a change, this 4 would become 15.
             shotCooldown = 4;
             headless::typeChar('3');
         },
         [] { EXPECT_EQ(shotCooldown, 4); }},
        {"1, 2, 4",
         [] {
             headless::typeChar('1');
             headless::typeChar('2');
             headless::typeChar('4');
         },
         [] {
             // Three choices arrive before the check, and the last one wins; its check mark must
             // be the only one left among the weapons tested.
             EXPECT_EQ(weapon, 3);
             EXPECT_TRUE(menuChecked(IDM_ROCKET_LAUNCHER));
             EXPECT_FALSE(menuChecked(IDM_SHOTGUN));
             EXPECT_FALSE(menuChecked(IDM_RAILGUN));
         }},
        {"F2 on the intro skips to the curtain and asks for a game", [] { press(VK_F2); },
         [] {
             // F2 does not start the game at once. It jumps to the curtain and leaves startPending
             // set, and gameRunning becomes 1 only after the slide-in, which the next step waits
             // for.
             EXPECT_EQ(introState, 26);
             EXPECT_EQ(startPending, 1);
             EXPECT_EQ(gamePhase, Idle);
             expectGameItems(true, false, true);
         }},
        {"the game starts after the slide-in", nullptr,
         [] {
             EXPECT_EQ(gamePhase, Playing);
             // The arrow is hidden while a game is played and is back once the last sheep has
             // gone.
             EXPECT_FALSE(headless::cursorIsArrow());
             expectGameItems(false, true, true);
         },
         [] { return gameRunning == 1; }},
        {"F2 during a game does nothing", [] { press(VK_F2); }, [] { EXPECT_EQ(startPending, 0); }},
        {"a click fires once the cooldown is over", [] { headless::click(320, 240); },
         [] { EXPECT_EQ(shotCooldown, 24); }, [] { return shotCooldown == 0; }},
        {"a click during the cooldown does nothing", [] { headless::click(100, 100); },
         [] { EXPECT_EQ(shotCooldown, 23); }},
        {"F3 ends the game", [] { press(VK_F3); },
         [] {
             // The phase and the menu change at once, while gameRunning stays set until the sheep
             // have left, so the next step waits for it to reach 0.
             EXPECT_EQ(gamePhase, Idle);
             EXPECT_EQ(musicState, OnWaiting);
             expectGameItems(true, false, true);
         }},
        {"the last sheep gone, the game is over", nullptr, [] { EXPECT_TRUE(headless::cursorIsArrow()); },
         [] { return gameRunning == 0; }},
        {"F3 without a game does nothing", [] { press(VK_F3); }, [] { EXPECT_EQ(gameEnding, 0); }},
        {"F9 opens the about screen", [] { press(VK_F9); },
         [] {
             // The about screen replaces the intro for good: introState goes to 26 and does not
             // return to a value within the intro.
             EXPECT_EQ(aboutState, 1);
             EXPECT_EQ(introState, 26);
             EXPECT_EQ(gamePhase, Idle);
             expectGameItems(true, false, true);
         }},
        {"F9 on the about screen does nothing",
         [&] {
             // A restart would set phaseCounter back, so a larger value afterwards shows that the
             // screen simply ran on.
             aboutCounter = phaseCounter;
             press(VK_F9);
         },
         [&] { EXPECT_GT(phaseCounter, aboutCounter); }},
        {"Esc on the about screen does nothing", [] { press(VK_ESCAPE); },
         [] {
             EXPECT_EQ(quitRequested, 0);
             EXPECT_NE(aboutState, 0);
         }},
        {"About... on an about screen that F9 opened starts it again",
         [&] {
             aboutCounter = phaseCounter;
             // The item is still available because F9 left gamePhase at Idle. Choosing it from the
             // menu sets AboutShown, which grays it.
             EXPECT_TRUE(headless::chooseMenuItem(IDM_ABOUT));
         },
         [&] {
             EXPECT_EQ(aboutState, 1);
             // The step waited until phaseCounter was past 5, so that a restarted count has room
             // to be smaller.
             EXPECT_LT(phaseCounter, aboutCounter);
             EXPECT_EQ(gamePhase, AboutShown);
             EXPECT_TRUE(menuGrayed(IDM_ABOUT));
         },
         [] { return aboutState == 1 && phaseCounter > 5; }},
        {"F2 closes it and asks for a game",
         [&] {
             // Kept to show that leaving the about screen through F2 does not touch the music by
             // itself.
             musicBefore = musicState;
             press(VK_F2);
         },
         [&] {
             EXPECT_EQ(aboutState, 0);
             EXPECT_EQ(introState, 26);
             EXPECT_EQ(startPending, 1);
             EXPECT_EQ(musicState, musicBefore);
         }},
        {"the game starts after the curtain and the slide-in", nullptr, [] { EXPECT_EQ(gamePhase, Playing); },
         [] { return gameRunning == 1; }},
        {"Alt+O, Esc, Esc: the menu takes both Escs and the game runs on",
         [] {
             // Alt is held only around the O, which opens a menu. It is released before the Escs
             // so that they arrive as plain keys.
             headless::holdKey(VK_MENU, true);
             press('O');
             headless::holdKey(VK_MENU, false);
             press(VK_ESCAPE);
             press(VK_ESCAPE);
         },
         [] {
             // Had either Esc got past the menu to the game screen, it would have asked to quit.
             EXPECT_EQ(quitRequested, 0);
             EXPECT_EQ(gameRunning, 1);
         }},
        {"Esc on the game screen ends the program", [] { press(VK_ESCAPE); }, nullptr},
    });
    program.everyFrame([&](int) { return script.onFrame(); });
    EXPECT_EQ(program.run(), 0);
    EXPECT_TRUE(script.finished()) << "stuck at " << script.stuckAt();
    EXPECT_TRUE(headless::messageBoxes().empty());
    // Read after the run has ended, when the settings have been written.
    const std::vector<uint8_t> saved = app_test::readFile(program.folder().xdgSettings());
    ASSERT_EQ(saved.size(), 32u);
    EXPECT_EQ(saved[10], 1) << "rubber sheep";
    EXPECT_EQ(saved[14], 1) << "low gravity";
    // The file holds the weapon counted from 0, so key 4 is stored as 3.
    EXPECT_EQ(saved[18], 3) << "rocket launcher";
    EXPECT_EQ(saved[28], 1) << "music on";
}

// One way to skip the intro, with the name that the test's trace shows on failure.
struct IntroSkip {
    const char* name;
    std::function<void()> input;
};

TEST(KeysTest, TheIntroSkipsToTheCurtainOnce)
{
    const IntroSkip skips[] = {
        {"click", [] { headless::click(200, 200); }},
        {"Esc", [] { press(VK_ESCAPE); }},
    };
    // Each way needs a fresh program, since the intro is skipped once per run.
    for (const IntroSkip& skip : skips) {
        SCOPED_TRACE(skip.name);
        app_test::ProgramRun program;
        int32_t curtainCounter = 0;
        app_test::Script script({
            {"skip", skip.input,
             [] {
                 EXPECT_EQ(introState, 26);
                 // During the intro and the curtain Esc only skips; it asks to quit only on the
                 // game screen.
                 EXPECT_EQ(quitRequested, 0);
             },
             [] { return introState == 5; }},
            {"again during the curtain",
             [&] {
                 // Taken just before the second input: had that input started the curtain again,
                 // phaseCounter would have fallen below it.
                 curtainCounter = phaseCounter;
                 skip.input();
             },
             [&] {
                 EXPECT_EQ(quitRequested, 0);
                 EXPECT_GT(phaseCounter, curtainCounter) << "the curtain runs on";
             },
             [] { return introState == 26 && phaseCounter > 2; }},
            {"the game screen, no game", nullptr,
             [] {
                 // A click or Esc skips without asking for a game, unlike F2, so nothing starts
                 // once the game screen is reached.
                 EXPECT_EQ(gameRunning, 0);
                 EXPECT_EQ(gamePhase, Idle);
             },
             app_test::onGameScreen},
        });
        program.everyFrame([&](int) { return script.onFrame(); });
        EXPECT_EQ(program.run(), 0);
        EXPECT_TRUE(script.finished()) << "stuck at " << script.stuckAt();
    }
}

} // namespace
