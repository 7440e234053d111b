// Every menu command, chosen through the real menu as a player would, with
// the check marks and grayed items after it; the display sizes and the way
// back from Super Size!.
#include "app/window_proc.h"
#include "media/music.h"
#include "program_run.h"
#include "res/resource_ids.h"
#include "script.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using app_test::menuChecked;
using app_test::menuGrayed;
using app_test::Step;

// Drives the running program through its menu with tables of steps and checks the shared globals,
// the menu and the saved settings afterwards. Each test passes script.onFrame to everyFrame, so
// program.run advances the script as frames are played. A step has a name, an action and a check,
// and may end with a condition that holds the action back until it is true. Steps build on the
// state left by earlier ones, so their order matters. This helper expects the item to be accepted;
// steps that expect a refusal call headless::chooseMenuItem themselves.
void choose(UINT id)
{
    EXPECT_TRUE(headless::chooseMenuItem(id)) << "item " << id;
}

// No settings file is written first, so the steps rely on the defaults: sound effects and music
// start on, and their first choice turns them off.
TEST(MenuCommandsTest, OptionsAndWeapons)
{
    app_test::ProgramRun program;
    app_test::Script script({
        {"Sound Effects", [] { choose(IDM_SOUND_EFFECTS); },
         [] {
             EXPECT_EQ(soundEffects, 0);
             EXPECT_FALSE(menuChecked(IDM_SOUND_EFFECTS));
         }},
        {"Annoying Music", [] { choose(IDM_ANNOYING_MUSIC); },
         [] {
             EXPECT_EQ(musicState, OffWaiting);
             EXPECT_FALSE(menuChecked(IDM_ANNOYING_MUSIC));
         }},
        {"Targeting Computer",
         [] {
             // Seeded with 2 so that the 25 checked below must come from the command and not from
             // a value already there.
             targetingCountdown = 2;
             choose(IDM_TARGETING_COMPUTER);
         },
         [] {
             EXPECT_EQ(targetingComputer, 1);
             EXPECT_EQ(targetingCountdown, 25);
             EXPECT_TRUE(menuChecked(IDM_TARGETING_COMPUTER));
         }},
        {"Low Gravity", [] { choose(IDM_LOW_GRAVITY); },
         [] {
             EXPECT_EQ(lowGravity, 1);
             EXPECT_TRUE(menuChecked(IDM_LOW_GRAVITY));
         }},
        {"Rubber Sheep", [] { choose(IDM_RUBBER_SHEEP); },
         [] {
             EXPECT_EQ(rubberSheep, 1);
             EXPECT_TRUE(menuChecked(IDM_RUBBER_SHEEP));
         }},
        {"Shotgun", [] { choose(IDM_SHOTGUN); },
         [] {
             EXPECT_EQ(weapon, 1);
             // Changing weapon also sets a cooldown: the shotgun cannot be credited with a mere
             // change of the weapon number.
             EXPECT_EQ(shotCooldown, 15);
             EXPECT_TRUE(menuChecked(IDM_SHOTGUN));
             // The mark has to move, not just appear: the sniper rifle's item must lose it.
             EXPECT_FALSE(menuChecked(IDM_SNIPER_RIFLE));
         }},
        {"Railgun", [] { choose(IDM_RAILGUN); }, [] { EXPECT_EQ(weapon, 2); }},
        {"Rocket Launcher", [] { choose(IDM_ROCKET_LAUNCHER); }, [] { EXPECT_EQ(weapon, 3); }},
        {"Sniper Rifle", [] { choose(IDM_SNIPER_RIFLE); },
         [] {
             // Going from weapon 3 back to 0 checks the mark's move in the other direction.
             EXPECT_EQ(weapon, 0);
             EXPECT_TRUE(menuChecked(IDM_SNIPER_RIFLE));
             EXPECT_FALSE(menuChecked(IDM_ROCKET_LAUNCHER));
         }},
        {"Sound Effects and Annoying Music back on",
         [] {
             choose(IDM_SOUND_EFFECTS);
             choose(IDM_ANNOYING_MUSIC);
         },
         [] {
             EXPECT_EQ(soundEffects, 1);
             // Turning the music on again leads to a waiting state, yet the menu already shows it
             // as on.
             EXPECT_EQ(musicState, OnWaiting);
             EXPECT_TRUE(menuChecked(IDM_SOUND_EFFECTS));
             EXPECT_TRUE(menuChecked(IDM_ANNOYING_MUSIC));
         }},
        {"Exit", [] { choose(IDM_EXIT); }, nullptr},
    });
    program.everyFrame([&](int) { return script.onFrame(); });
    EXPECT_EQ(program.run(), 0);
    // The checks live inside the steps, so a program that ended early would skip the rest
    // unnoticed without this line.
    EXPECT_TRUE(script.finished()) << "stuck at " << script.stuckAt();
    const std::vector<uint8_t> saved = app_test::readFile(program.folder().xdgSettings());
    ASSERT_EQ(saved.size(), 32u);
    // Byte 6 was turned on through the menu and never off again, so a 1 here shows that Exit saved
    // the choice.
    EXPECT_EQ(saved[6], 1) << "targeting computer";
}

// Follows gamePhase from StartRequested to Playing, Idle, AboutShown and back to Playing. The
// trailing conditions matter here, because a phase can change before the screen or the game itself
// has caught up.
TEST(MenuCommandsTest, GameAndAboutFollowTheGamePhase)
{
    app_test::ProgramRun program;
    app_test::Script script({
        {"End Game is grayed without a game", [] { EXPECT_FALSE(headless::chooseMenuItem(IDM_END_GAME)); },
         [] { EXPECT_EQ(gameEnding, 0); }},
        {"Start Game on the intro", [] { choose(IDM_START_GAME); },
         [] {
             EXPECT_EQ(introState, 26);
             EXPECT_EQ(gamePhase, StartRequested);
             // Between the request and the game both items are grayed: a start is already under
             // way, and there is no game to end yet.
             EXPECT_TRUE(menuGrayed(IDM_START_GAME));
             EXPECT_TRUE(menuGrayed(IDM_END_GAME));
             EXPECT_FALSE(menuGrayed(IDM_ABOUT));
         }},
        {"the game starts after the slide-in", nullptr,
         [] {
             EXPECT_EQ(gamePhase, Playing);
             EXPECT_TRUE(menuGrayed(IDM_START_GAME));
             EXPECT_FALSE(menuGrayed(IDM_END_GAME));
         },
         [] { return gameRunning == 1; }},
        {"End Game", [] { choose(IDM_END_GAME); },
         [] {
             EXPECT_EQ(gamePhase, Idle);
             EXPECT_FALSE(menuGrayed(IDM_START_GAME));
             EXPECT_TRUE(menuGrayed(IDM_END_GAME));
         }},
        {"About...", [] { choose(IDM_ABOUT); },
         [] {
             // About... was chosen only once gameRunning had dropped to 0, since End Game sets the
             // phase to Idle without this script taking the game as stopped.
             EXPECT_EQ(aboutState, 1);
             EXPECT_EQ(introState, 26);
             EXPECT_EQ(gameRunning, 0);
             EXPECT_EQ(gamePhase, AboutShown);
             EXPECT_TRUE(menuGrayed(IDM_ABOUT));
             EXPECT_FALSE(menuGrayed(IDM_START_GAME));
             EXPECT_TRUE(headless::cursorIsArrow());
         },
         [] { return gameRunning == 0; }},
        {"a click closes the about screen", [] { headless::click(300, 300); },
         [] {
             // The click waited until aboutState had passed 3, so 0 here means the screen was
             // closed from a later state than the 1 seen above.
             EXPECT_EQ(aboutState, 0);
             EXPECT_EQ(introState, 26);
             EXPECT_EQ(musicState, OnWaiting);
             // Closing the screen leaves the phase at AboutShown, which is why the next step still
             // finds About... grayed. Only the new game after it enables the item.
             EXPECT_EQ(gamePhase, AboutShown);
         },
         [] { return aboutState > 3; }},
        {"About... stays grayed on the game screen", nullptr, [] { EXPECT_TRUE(menuGrayed(IDM_ABOUT)); },
         app_test::onGameScreen},
        {"Start Game", [] { choose(IDM_START_GAME); },
         [] {
             EXPECT_EQ(gameRunning, 1);
             EXPECT_EQ(gamePhase, Playing);
             EXPECT_FALSE(menuGrayed(IDM_ABOUT));
         }},
        {"Start Game again is grayed", [] { EXPECT_FALSE(headless::chooseMenuItem(IDM_START_GAME)); },
         [] { EXPECT_EQ(startPending, 0); }},
        {"Exit", [] { choose(IDM_EXIT); }, nullptr},
    });
    program.everyFrame([&](int) { return script.onFrame(); });
    EXPECT_EQ(program.run(), 0);
    EXPECT_TRUE(script.finished()) << "stuck at " << script.stuckAt();
}

// The client area of each size, the check mark, and a game that runs on
// through every change with the gun sight as the class cursor.
TEST(MenuCommandsTest, DisplaySizes)
{
    app_test::ProgramRun program;
    // A centre of its own, away from the full-screen window's.
    std::vector<uint8_t> settings(32, 0);
    // Byte 0 stays 0, which is Large, so the run begins in a window.
    settings[2] = 1;
    settings[20] = 0xF4;
    settings[21] = 0x01; // x 500
    settings[24] = 0x90;
    settings[25] = 0x01; // y 400
    app_test::writeFile("Woolblast.cfg", settings);
    headless::WindowState large;
    HWND window = nullptr;
    // The picture includes the menu bar, so its height is taken off before comparing with the
    // client height.
    auto expectClient = [](int width, int height) {
        headless::Picture picture = headless::lastPicture();
        EXPECT_EQ(picture.width, width);
        EXPECT_EQ(picture.height - picture.menuBarHeight, height);
    };
    app_test::Script script({
        {"a game", [] { headless::pressKey(VK_F2); }, nullptr},
        {"Large", nullptr,
         [&] {
             // Kept for the return from Super Size!, which must put the window back at this very
             // corner. The step waits for the game so that the later size changes happen during
             // play.
             large = headless::mainWindowState();
             EXPECT_EQ(large.x + large.width / 2, 500);
             expectClient(640, 480);
             EXPECT_TRUE(menuChecked(IDM_LARGE));
         },
         [] { return gameRunning == 1; }},
        {"Medium", [] { choose(IDM_MEDIUM); },
         [&] {
             EXPECT_EQ(sizeMode, Medium);
             // Three quarters of Large in both directions: 640 x 480 becomes 480 x 360. Small is
             // half, 320 x 240.
             expectClient(480, 360);
             EXPECT_TRUE(menuChecked(IDM_MEDIUM));
             EXPECT_FALSE(menuChecked(IDM_LARGE));
             EXPECT_EQ(gameRunning, 1);
             EXPECT_FALSE(headless::cursorIsArrow());
             EXPECT_FALSE(menuGrayed(IDM_END_GAME));
         }},
        {"Small", [] { choose(IDM_SMALL); },
         [&] {
             EXPECT_EQ(sizeMode, Small);
             expectClient(320, 240);
             EXPECT_TRUE(menuChecked(IDM_SMALL));
         }},
        {"Super Size!", [] { choose(IDM_SUPER_SIZE); },
         [&] {
             EXPECT_EQ(sizeMode, SuperSize);
             EXPECT_TRUE(headless::mainWindowState().fullScreen);
             // Full screen has no menu, so the refused choice below is expected and the way back
             // must be a mouse click or key.
             EXPECT_EQ(GetMenu(mainWindow), nullptr);
             EXPECT_FALSE(headless::chooseMenuItem(IDM_LARGE));
             EXPECT_EQ(gameRunning, 1);
         }},
        {"a right click returns to Large where the window was", [] { headless::rightClick(10, 10); },
         [&] {
             EXPECT_EQ(sizeMode, Large);
             headless::WindowState back = headless::mainWindowState();
             EXPECT_FALSE(back.fullScreen);
             // The window went through Medium, Small and full screen since `large` was taken.
             // Equal corners show that the centre survived all three changes.
             EXPECT_EQ(back.x, large.x);
             EXPECT_EQ(back.y, large.y);
             EXPECT_TRUE(menuChecked(IDM_LARGE));
             EXPECT_FALSE(menuChecked(IDM_SUPER_SIZE));
             EXPECT_FALSE(menuGrayed(IDM_END_GAME)) << "the fresh menu shows the running game";
         }},
        {"Large again rebuilds nothing, nor does a right click",
         [&] {
             // A rebuild would replace the main window, so an unchanged handle shows that neither
             // the menu choice nor the right click caused one.
             window = mainWindow;
             choose(IDM_LARGE);
             headless::rightClick(10, 10);
         },
         [&] { EXPECT_EQ(mainWindow, window); }},
        {"Super Size! again", [] { choose(IDM_SUPER_SIZE); }, [] { EXPECT_EQ(sizeMode, SuperSize); }},
        {"Esc ends the program from Super Size!", [] { headless::pressKey(VK_ESCAPE); }, nullptr},
    });
    program.everyFrame([&](int) { return script.onFrame(); });
    EXPECT_EQ(program.run(), 0);
    EXPECT_TRUE(script.finished()) << "stuck at " << script.stuckAt();
    // The settings file was placed here before the run, and the save goes back to it. The tests
    // without such a file read xdgSettings() instead.
    const std::vector<uint8_t> saved = app_test::readFile("Woolblast.cfg");
    ASSERT_EQ(saved.size(), 32u);
    EXPECT_EQ(saved[0], SuperSize);
    int32_t centre[2];
    // Two 32-bit values lie side by side, x at byte 20 and y at 24, low byte first: 0xF4 + 0x01 *
    // 256 = 500 and 0x90 + 0x01 * 256 = 400.
    std::memcpy(centre, saved.data() + 20, sizeof centre);
    EXPECT_EQ(centre[0], 500) << "the last windowed centre, not the full-screen window's";
    EXPECT_EQ(centre[1], 400);
}

TEST(MenuCommandsTest, HelpOpensTheHelpDocument)
{
    app_test::ProgramRun program;
    size_t before = 0;
    app_test::Script script({
        {"Contents",
         [&] {
             // Counts are compared with this starting value, so each later step expects exactly
             // one more document than the step before.
             before = headless::openedDocuments().size();
             choose(IDM_CONTENTS);
         },
         [&] { EXPECT_EQ(headless::openedDocuments().size(), before + 1); }},
        {"F1 held: its repeats are not asks",
         [] {
             // In a WM_KEYDOWN message bit 30 says the key was already down, and the low word is
             // the repeat count. Of the three messages only the first, with flags 1, is a new
             // press, so the total rises from before + 1 to before + 2.
             constexpr LPARAM repeat = 1 | 1 << 30;
             for (LPARAM flags : {LPARAM{1}, repeat, repeat})
                 PostMessageA(mainWindow, WM_KEYDOWN, VK_F1, flags);
         },
         [&] { EXPECT_EQ(headless::openedDocuments().size(), before + 2); }},
        {"Windows Help", [] { choose(IDM_WINDOWS_HELP); },
         [&] { EXPECT_EQ(headless::openedDocuments().size(), before + 3); }},
        {"Exit", [] { choose(IDM_EXIT); }, nullptr},
    });
    program.everyFrame([&](int) { return script.onFrame(); });
    EXPECT_EQ(program.run(), 0);
    EXPECT_TRUE(script.finished()) << "stuck at " << script.stuckAt();
}

} // namespace
