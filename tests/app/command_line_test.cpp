// A size asked for on the command line shows for that run only: the file
// keeps the stored size unless the player picks one.
#include "program_run.h"
#include "res/resource_ids.h"

#include <gtest/gtest.h>

namespace {

using app_test::ProgramRun;

std::vector<uint8_t> settingsIn(uint8_t size)
{
    std::vector<uint8_t> bytes(32, 0);
    bytes[0] = size;
    bytes[2] = 1; // sound effects
    bytes[20] = 0x40;
    bytes[21] = 0x01; // centre x 320
    bytes[24] = 0xF0; // centre y 240
    return bytes;
}

struct SizeCase {
    const char* commandLine;
    uint8_t stored;
    void (*player)();   // on frame 1, or none
    uint16_t shown;     // on frame 1
    uint8_t saved;
};

void rightClick()
{
    headless::rightClick(10, 10);
}

// The size already showing, chosen all the same: the player's choice.
void chooseLarge()
{
    EXPECT_TRUE(headless::chooseMenuItem(IDM_LARGE));
}

TEST(CommandLineTest, AGivenSizeShowsThisRunAndTheStoredOneIsKept)
{
    const SizeCase cases[] = {
        {"", Medium, nullptr, Medium, Medium},
        {"--fullscreen", Medium, nullptr, SuperSize, Medium},
        {"--window", SuperSize, nullptr, Large, SuperSize},
        {"--window --fullscreen", Small, nullptr, SuperSize, Small},
        {"--fullscreen  --window", Small, nullptr, Large, Small},
        {"--fullscreen", Small, rightClick, SuperSize, Large},
        {"--window", Medium, chooseLarge, Large, Large},
        {"--fullscreen", SuperSize, nullptr, SuperSize, SuperSize},
        {"--fullscreenx -window", Small, nullptr, Small, Small},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.commandLine + "\", stored size " + std::to_string(c.stored));
        ProgramRun program;
        app_test::writeFile("Woolblast.cfg", settingsIn(c.stored));
        program.everyFrame([&](int frame) {
            if (frame == 1) {
                EXPECT_EQ(sizeMode, c.shown);
                EXPECT_EQ(headless::mainWindowState().fullScreen, c.shown == SuperSize);
                if (c.player)
                    c.player();
            }
            return frame < 3;
        });
        EXPECT_EQ(program.run(10000, c.commandLine), 0);
        const std::vector<uint8_t> saved = app_test::readFile("Woolblast.cfg");
        ASSERT_EQ(saved.size(), 32u);
        EXPECT_EQ(saved[0], c.saved);
    }
}

} // namespace
