// The menu's check marks and grayed items, on a real copy of menu 102.
#include "app/display_sizes.h"
#include "app/game_commands.h"
#include "app/menu.h"
#include "app/window_proc.h"
#include "game/weapons.h"
#include "headless.h"
#include "media/music.h"
#include "res/resource_ids.h"
#include "state/globals.h"
#include "state/reset_globals.h"

#include <gtest/gtest.h>

namespace {

// Sets the globals that updateMenu reads, calls it, and reads the result back from the menu with
// GetMenuState. The fixture gives each test reset globals and a newly loaded menu, while the cases
// inside a test share that menu, so a mark left over from the previous case shows up as a failure.
// The remaining tests check how clientToScene turns window points into scene points, and that
// weaponTable agrees with the menu.
class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        headless::install();
        resetGlobals();
        menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(102));
        ASSERT_NE(menu, nullptr);
    }
    // The menu is never attached to a window, so no window destroys it and the test must.
    void TearDown() override { DestroyMenu(menu); }

    // Both helpers need an id that is in the menu: for a missing one GetMenuState returns -1,
    // whose bits are all set.
    bool checked(UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
    bool grayed(UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

    HMENU menu = nullptr;
};

TEST_F(MenuTest, GameItemsFollowTheGamePhase)
{
    struct Case {
        uint16_t phase;
        bool startGrayed, endGrayed, aboutGrayed;
    };
    // End Game is enabled only while Playing. The 7 is no named phase and must give the same items
    // as Idle.
    const Case cases[] = {
        {Idle, false, true, false},    {AboutShown, false, true, true}, {StartRequested, true, true, false},
        {Playing, true, false, false}, {7, false, true, false},
    };
    soundAvailable = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        gamePhase = GamePhase(c.phase);
        updateMenu(menu);
        EXPECT_EQ(grayed(IDM_START_GAME), c.startGrayed);
        EXPECT_EQ(grayed(IDM_END_GAME), c.endGrayed);
        EXPECT_EQ(grayed(IDM_ABOUT), c.aboutGrayed);
    }
}

TEST_F(MenuTest, CheckMarksFollowTheOptions)
{
    // Any nonzero option is on; the music option is on in states 3 to 5.
    struct Options {
        int32_t soundEffects;
        uint16_t music;
        int32_t targeting;
        int32_t lowGravity;
        int32_t rubberSheep;
    };
    // The 7 shows that sound effects count as on for any nonzero value, not just 1. The second row
    // reverses every option, so each mark is once set and once cleared on the same menu.
    const Options cases[] = {
        {7, OnPaused, 0, 1, 1},
        {0, OffInactive, 1, 0, 0},
    };
    soundAvailable = 1;
    for (const Options& options : cases) {
        soundEffects = options.soundEffects;
        musicState = MusicState(options.music);
        targetingComputer = options.targeting;
        lowGravity = options.lowGravity;
        rubberSheep = options.rubberSheep;
        updateMenu(menu);
        EXPECT_EQ(checked(IDM_SOUND_EFFECTS), options.soundEffects != 0);
        EXPECT_EQ(checked(IDM_ANNOYING_MUSIC), options.music >= OnWaiting);
        EXPECT_EQ(checked(IDM_TARGETING_COMPUTER), options.targeting != 0);
        EXPECT_EQ(checked(IDM_LOW_GRAVITY), options.lowGravity != 0);
        EXPECT_EQ(checked(IDM_RUBBER_SHEEP), options.rubberSheep != 0);
        // With a sound device the item stays available even when the option is off, as in the
        // second row.
        EXPECT_FALSE(grayed(IDM_SOUND_EFFECTS));
    }
}

// Graying replaces the item's whole state, so the check mark must still be
// set afterwards.
TEST_F(MenuTest, WithoutASoundDeviceSoundEffectsIsGrayedButKeepsItsCheckMark)
{
    soundAvailable = 0;
    soundEffects = 1;
    updateMenu(menu);
    EXPECT_TRUE(grayed(IDM_SOUND_EFFECTS));
    EXPECT_TRUE(checked(IDM_SOUND_EFFECTS));

    // The device coming back does not undo the graying; a newly loaded menu is needed for that.
    soundAvailable = 1;
    updateMenu(menu);
    EXPECT_TRUE(grayed(IDM_SOUND_EFFECTS)) << "never enabled again on the same menu";
}

TEST_F(MenuTest, ExactlyOneWeaponAndOneSizeAreChecked)
{
    const UINT weapons[] = {IDM_SNIPER_RIFLE, IDM_SHOTGUN, IDM_RAILGUN, IDM_ROCKET_LAUNCHER};
    // The position must equal the SizeMode value, since the check below compares i with s: Large
    // 0, Super Size! 1, Medium 2, Small 3.
    const UINT sizes[] = {IDM_LARGE, IDM_SUPER_SIZE, IDM_MEDIUM, IDM_SMALL}; // by sizeMode
    // Runs to 4, one past the last of the four items. There i == w never holds, so no weapon item
    // may be checked.
    for (uint16_t w = 0; w < 5; ++w) {
        for (uint16_t s = 0; s < 4; ++s) {
            weapon = Weapon(w);
            sizeMode = SizeMode(s);
            updateMenu(menu);
            for (uint16_t i = 0; i < 4; ++i) {
                EXPECT_EQ(checked(weapons[i]), i == w) << "weapon " << w << " item " << i;
                EXPECT_EQ(checked(sizes[i]), i == s) << "size " << s << " item " << i;
            }
        }
    }
}

TEST(ClickTest, ClientPointsScaleToTheScene)
{
    struct Case {
        uint16_t size;
        int x, y;
        LONG sceneX, sceneY;
    };
    // Large and Super Size! map one to one. Medium multiplies by 4/3 and drops the fraction: 479 *
    // 4 / 3 gives 638, 3 gives 4, and 1 stays 1. Small doubles, so 319 gives 638 and the last
    // scene column, 639, is not reached.
    const Case cases[] = {
        {Large, 639, 479, 639, 479}, {SuperSize, 17, 400, 17, 400}, {Medium, 479, 359, 638, 478}, {Medium, 1, 2, 1, 2},
        {Medium, 3, 3, 4, 4},        {Small, 319, 239, 638, 478},   {Small, 0, 1, 0, 2},
    };
    for (const Case& c : cases) {
        sizeMode = SizeMode(c.size);
        POINT scene = clientToScene(MAKELPARAM(c.x, c.y));
        EXPECT_EQ(scene.x, c.sceneX) << "size " << c.size << " x " << c.x;
        EXPECT_EQ(scene.y, c.sceneY) << "size " << c.size << " y " << c.y;
    }
}

// Each weapon has a menu item of its own and a key of its own.
TEST_F(MenuTest, EveryWeaponHasItsOwnItemAndKey)
{
    for (int w = 0; w < WeaponCount; ++w) {
        SCOPED_TRACE(w);
        EXPECT_NE(GetMenuState(menu, weaponTable[w].command, MF_BYCOMMAND), UINT(-1));
        // Comparing only with earlier entries covers each pair once and never an entry with
        // itself.
        for (int other = 0; other < w; ++other) {
            EXPECT_NE(weaponTable[other].command, weaponTable[w].command);
            EXPECT_NE(weaponTable[other].key, weaponTable[w].key);
        }
    }
    // Confirms that -1 really marks an absent item, without which the first check in the loop
    // would prove nothing.
    EXPECT_EQ(GetMenuState(menu, 39999, MF_BYCOMMAND), UINT(-1)) << "a missing item is told apart";
}

} // namespace
