// Full screen the way players expect: Alt+Enter, F11 and the desktop's own
// switch go to Super Size! and back to the last windowed size; keys with Alt
// are the system's, so Alt+F4 closes in every size.
#include "app/window_proc.h"
#include "program_run.h"
#include "res/resource_ids.h"
#include "script.h"

#include <gtest/gtest.h>

namespace {

// A valid 32-byte settings file in the given size. Numbers wider than a byte are stored low byte
// first: 0x40 then 0x01 is 0x0140, or 320.
std::vector<uint8_t> settingsIn(uint8_t size)
{
    std::vector<uint8_t> bytes(32, 0);
    bytes[0] = size;
    bytes[2] = 1;  // sound effects
    bytes[10] = 1; // rubber sheep
    bytes[20] = 0x40;
    bytes[21] = 0x01; // centre x 320
    bytes[24] = 0xF0; // centre y 240
    bytes[28] = 1;    // music
    return bytes;
}

// Builds a step that checks both the game's own size and the window's state, so a switch that
// changes one without the other fails. The size is captured by value because the check runs long
// after this function has returned.
app_test::Step expectSize(const char* name, std::function<void()> act, uint16_t size)
{
    return {name, std::move(act), [size] {
                EXPECT_EQ(sizeMode, size);
                EXPECT_EQ(headless::mainWindowState().fullScreen, size == SuperSize);
            }};
}

void desktopAsks(WPARAM command)
{
    // Posted, so that it passes through the message queue and is handled by the program's own
    // loop.
    PostMessageA(mainWindow, WM_SYSCOMMAND, command, 0);
}

// The steps form a chain in which each starts from the size the one before left. F11 from Medium
// comes back to Medium, but a right click goes to Large even when Super Size! was entered from
// Small, and Large is then the size that later switches return to. A new step in the middle can
// therefore change what the following ones should expect.
TEST(FullScreenKeysTest, SuperSizeAndBackToTheLastWindowedSize)
{
    app_test::ProgramRun program;
    app_test::writeFile("Woolblast.cfg", settingsIn(Medium));
    app_test::Script script({
        expectSize("start-up", nullptr, Medium),
        expectSize(
            "Alt+Enter", [] { headless::pressAltKey(VK_RETURN); }, SuperSize),
        expectSize(
            "Alt+Enter again", [] { headless::pressAltKey(VK_RETURN); }, Medium),
        expectSize(
            "F11", [] { headless::pressKey(VK_F11); }, SuperSize),
        expectSize(
            "F11 again", [] { headless::pressKey(VK_F11); }, Medium),
        expectSize(
            "Small from the menu", [] { EXPECT_TRUE(headless::chooseMenuItem(IDM_SMALL)); }, Small),
        expectSize(
            "F11 from Small", [] { headless::pressKey(VK_F11); }, SuperSize),
        expectSize(
            "a right click leaves for Large", [] { headless::rightClick(10, 10); }, Large),
        expectSize(
            "a held F11 switches once",
            [] {
                // Bit 30 of a WM_KEYDOWN parameter says that the key was down already, and the low
                // 1 is the repeat count. The loop thus sends one fresh press and two automatic
                // repeats.
                constexpr LPARAM repeat = 1 | 1 << 30;
                // LPARAM{1} gives the list a single element type; a plain 1 beside repeat would
                // not compile.
                for (LPARAM flags : {LPARAM{1}, repeat, repeat})
                    PostMessageA(mainWindow, WM_KEYDOWN, VK_F11, flags);
            },
            SuperSize),
        expectSize(
            "the desktop's restore", [] { desktopAsks(SC_RESTORE); }, Large),
        expectSize(
            "the desktop's restore while windowed", [] { desktopAsks(SC_RESTORE); }, Large),
        expectSize(
            "the desktop's full screen", [] { desktopAsks(SC_MAXIMIZE); }, SuperSize),
        expectSize(
            "the desktop's full screen again", [] { desktopAsks(SC_MAXIMIZE); }, SuperSize),
        expectSize(
            "Alt+Enter back", [] { headless::pressAltKey(VK_RETURN); }, Large),
        {"Esc ends the program", [] { headless::pressKey(VK_ESCAPE); }, nullptr},
    });
    program.everyFrame([&](int) { return script.onFrame(); });
    EXPECT_EQ(program.run(), 0);
    EXPECT_TRUE(script.finished()) << "stuck at " << script.stuckAt();
    const std::vector<uint8_t> saved = app_test::readFile("Woolblast.cfg");
    // An ASSERT, because saved[0] must not be read from a missing or empty file.
    ASSERT_EQ(saved.size(), 32u);
    EXPECT_EQ(saved[0], Large) << "the size the player left it in";
}

TEST(FullScreenKeysTest, InSuperSizeKeysWithAltAreTheSystemsAndAltF4Closes)
{
    const std::vector<uint8_t> stored = settingsIn(SuperSize);
    app_test::ProgramRun program;
    app_test::writeFile("Woolblast.cfg", stored);
    app_test::Script script({
        {"Alt+2, Alt+T and Alt with F2, F3 and F5 to F9 on the intro",
         [] {
             // The list mixes characters and key codes, so each is made a UINT to give it one
             // element type.
             for (UINT key : {UINT{'2'}, UINT{'T'}, UINT{VK_F2}, UINT{VK_F3}, UINT{VK_F5}, UINT{VK_F6}, UINT{VK_F7},
                              UINT{VK_F8}, UINT{VK_F9}})
                 headless::pressAltKey(key);
         },
         [] {
             // Still the first weapon, so Alt+2 was not taken as 2. In the same way startPending
             // answers for F2 and aboutState for F9.
             EXPECT_EQ(weapon, 0);
             EXPECT_EQ(startPending, 0);
             EXPECT_EQ(aboutState, 0);
             // F2 or F9 without Alt would have moved introState on to 26, the curtain.
             EXPECT_GE(introState, 1);
             EXPECT_LE(introState, 25);
             EXPECT_EQ(soundEffects, 1);
             EXPECT_EQ(sizeMode, SuperSize);
         }},
        {"Alt+F4 closes", [] { headless::pressAltKey(VK_F4); }, nullptr},
    });
    program.everyFrame([&](int) { return script.onFrame(); });
    EXPECT_EQ(program.run(), 0);
    EXPECT_TRUE(script.finished()) << "stuck at " << script.stuckAt();
    EXPECT_FALSE(headless::mainWindowState().exists);
    // Also covers Alt+F4 itself: taken as a plain F4 it would have turned the sound effects off
    // and changed byte 2.
    EXPECT_EQ(app_test::readFile("Woolblast.cfg"), stored) << "every option unchanged";
}

} // namespace
