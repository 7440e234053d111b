// Every fatal message, reached by making its platform call fail: shown once,
// exactly, titled "Woolblast Error", after the window has gone, and the
// program's exit code 1.
#include "program_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using app_test::ProgramRun;

// A valid settings file in the given size, with Low Gravity on so a rewrite
// would show.
std::vector<uint8_t> settingsIn(uint8_t size)
{
    std::vector<uint8_t> bytes(32, 0);
    bytes[0] = size;
    bytes[2] = 1;  // sound effects
    bytes[14] = 1; // low gravity
    bytes[20] = 0x40;
    bytes[21] = 0x01; // centre x 320
    bytes[24] = 0xF0; // centre y 240
    bytes[28] = 1;    // music
    return bytes;
}

void expectOnlyMessage(const std::string& text)
{
    auto boxes = headless::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Woolblast Error");
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_FALSE(headless::mainWindowState().exists) << "shown after the window has gone";
}

struct StartFailure {
    uint8_t size;
    const char* call;
    int skip;
    const char* message;
};

TEST(FatalMessageTest, AStartUpFailureShowsItsMessageAndKeepsTheSettings)
{
    const char* surface = "Error creating Direct Draw surface. System resources may be low";
    const char* clipper = "Error creating Direct Draw clipper. System resources may be low";
    const StartFailure cases[] = {
        {Large, "RegisterClassA", 0, "Error registering window class. System resources may be low"},
        {Large, "CreateWindowExA", 0, "Error creating window. System resources may be low"},
        {Large, "DirectDrawCreate", 0, "Error initializing Direct Draw. System resources may be low"},
        {Large, "SetCooperativeLevel", 0,
         "Error setting Direct Draw cooperative level. Another Direct Draw program may be in control"},
        {Large, "CreateSurface", 0, surface},
        {Medium, "CreateSurface", 1, surface},
        {Small, "CreateClipper", 0, clipper},
        {Large, "SetHWnd", 0, clipper},
        {Large, "SetClipper", 0, clipper},
        {SuperSize, "CreateWindowExA", 0, "Error creating window. System resources may be low"},
        {SuperSize, "SetCooperativeLevel", 0,
         "Error capturing exclusive mode. Another Direct Draw program may be in control"},
        {SuperSize, "SetDisplayMode", 0, "Error setting exclusive mode resolution"},
        {SuperSize, "CreateSurface", 0, surface},
        {SuperSize, "GetAttachedSurface", 0, surface},
        {Large, "LoadLibraryA", 0, "Could not load Diradedi.dll"},
        {Large, "LoadImageA", 0, "Error loading graphics pool. System resources may be low"},
    };
    for (const StartFailure& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " in size " + std::to_string(c.size));
        ProgramRun program;
        const std::vector<uint8_t> settings = settingsIn(c.size);
        app_test::writeFile("Woolblast.cfg", settings);
        wb::injectFault(c.call, c.skip);
        int frames = 0;
        program.everyFrame([&](int) { return ++frames < 3; });
        EXPECT_EQ(program.run(5000), 1);
        EXPECT_EQ(frames, 0);
        expectOnlyMessage(c.message);
        EXPECT_EQ(app_test::readFile("Woolblast.cfg"), settings);
    }
}

// One refused depth is not a failure: 8 bits per pixel stand in for 16.
TEST(FatalMessageTest, SuperSizeFallsBackToEightBits)
{
    ProgramRun program;
    app_test::writeFile("Woolblast.cfg", settingsIn(SuperSize));
    wb::injectFault("SetDisplayMode", 0, 1);
    program.everyFrame([](int frame) { return frame < 3; });
    EXPECT_EQ(program.run(5000), 0);
    EXPECT_EQ(program.frameTimes().size(), 3u);
    EXPECT_TRUE(headless::messageBoxes().empty());
}

// A failure inside a frame ends the program on the normal path: the settings
// are written before the message shows.
TEST(FatalMessageTest, AScreenFailingToLoadSavesTheSettingsThenShowsItsMessage)
{
    struct InRunFailure {
        const char* name;
        UINT key;         // skips the intro (Esc) or opens the about screen (F9)
        const char* call; // fails from the key on
        const char* message;
    };
    const char* pool = "Error loading graphics pool. System resources may be low";
    const InRunFailure cases[] = {
        {"game screen module", VK_ESCAPE, "LoadLibraryA", "Could not load Radido.dll"},
        {"game screen pool", VK_ESCAPE, "LoadImageA", pool},
        {"about screen module", VK_F9, "LoadLibraryA", "Could not load Diradedi.dll"},
        {"about screen pool", VK_F9, "LoadImageA", pool},
    };
    for (const InRunFailure& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun program;
        program.everyFrame([&](int frame) {
            if (frame == 1) {
                lowGravity = 1;
                wb::injectFault(c.call);
                headless::pressKey(c.key);
            }
            return true;
        });
        EXPECT_EQ(program.run(60000), 1);
        expectOnlyMessage(c.message);
        std::vector<uint8_t> saved = app_test::readFile(program.folder().xdgSettings());
        ASSERT_EQ(saved.size(), 32u);
        EXPECT_EQ(saved[14], 1);
    }
}

} // namespace
