// Every fault point of the layer, tried: the short session with one call
// failing once, at its first use, at a use in the middle of the session and
// at its last use. Each run ends with its fatal message or plays on, and
// leaves no temporary file and no cut settings file behind (see
// run_outcome.h). The uses are counted in a clean run of the same session.
#include "run_outcome.h"

#include "faults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// What a run with the fault at one use must show: a fatal message, or play
// going on (`message` null). A window left without its menu plays on, but a
// session that needs the menu stops at `stuckAt`.
struct Expected {
    const char* message = nullptr;
    const char* stuckAt = nullptr;
};

const Expected plays;
const Expected classFails{"Error registering window class. System resources may be low"};
const Expected windowFails{"Error creating window. System resources may be low"};
const Expected drawFails{"Error initializing Direct Draw. System resources may be low"};
const Expected levelFails{"Error setting Direct Draw cooperative level. Another Direct Draw program may be in control"};
const Expected surfaceFails{"Error creating Direct Draw surface. System resources may be low"};
const Expected clipperFails{"Error creating Direct Draw clipper. System resources may be low"};
const Expected poolFails{"Error loading graphics pool. System resources may be low"};
const Expected introModuleFails{"Could not load Diradedi.dll"};
const Expected gameModuleFails{"Could not load Radido.dll"};
const Expected memoryFails{"Could not allocate memory. System resources may be low"};

struct FaultPoint {
    const char* call;
    Expected first, middle, last;
};

// Whatever one failing call does to the session, use by use.
const FaultPoint walked[] = {
    // Windows, menus and input
    {"RegisterClassA", classFails, plays, plays},
    {"CreateWindowExA", windowFails, plays, plays},
    {"LoadMenuA", {nullptr, "game started"}, {nullptr, "Super Size!"}, {nullptr, "about screen"}},
    {"LoadCursorA", plays, plays, plays},
    {"LoadIconA", plays, plays, plays},
    {"AdjustWindowRect", plays, plays, plays},
    {"UpdateWindow", plays, plays, plays},
    {"SetForegroundWindow", plays, plays, plays},
    {"GetWindowRect", plays, plays, plays},
    {"ClientToScreen", plays, plays, plays},
    {"CheckMenuItem", plays, plays, plays},
    {"SetMenuItemInfoA", plays, plays, plays},
    {"PostMessageA", plays, plays, plays},
    {"WinHelpA", plays, plays, plays},
    // DirectDraw and GDI
    {"DirectDrawCreate", drawFails, plays, plays},
    {"SetCooperativeLevel", levelFails, plays, plays},
    {"SetDisplayMode", plays, plays, plays},
    {"SetDisplayMode16", plays, plays, plays},
    {"CreateSurface", surfaceFails, plays, poolFails},
    {"GetAttachedSurface", plays, plays, plays},
    {"CreateClipper", clipperFails, plays, plays},
    {"SetHWnd", clipperFails, plays, plays},
    {"SetClipper", clipperFails, plays, plays},
    {"CreatePalette", plays, plays, plays},
    {"SetPalette", plays, plays, plays},
    {"LoadImageA", poolFails, plays, poolFails},
    {"SetColorKey", poolFails, plays, poolFails},
    {"Lock", plays, plays, plays},
    {"Restore", plays, plays, plays},
    {"Blt", plays, plays, plays},
    {"BltFast", plays, plays, plays},
    {"Flip", plays, plays, plays},
    {"GetDC", plays, plays, plays},
    {"CreateCompatibleDC", plays, plays, plays},
    {"StretchBlt", plays, plays, plays},
    {"CreateFontA", memoryFails, memoryFails, memoryFails},
    {"CreateSolidBrush", plays, plays, plays},
    {"CreatePen", plays, plays, plays},
    // Sound and music
    {"DirectSoundCreate", plays, plays, plays},
    {"CreateSoundBuffer", plays, plays, plays},
    {"IDirectSoundBuffer::Lock", plays, plays, plays},
    {"IDirectSoundBuffer::Play", plays, plays, plays},
    {"IDirectSoundBuffer::Restore", plays, plays, plays},
    {"mciSendStringA", plays, plays, plays},
    // Modules, resources, files and memory
    {"LoadLibraryA", introModuleFails, introModuleFails, gameModuleFails},
    {"FreeLibrary", plays, plays, plays},
    {"GetModuleHandleA", plays, plays, plays},
    {"GetModuleFileNameA", plays, plays, plays},
    {"FindResourceA", plays, plays, plays},
    {"LoadResource", plays, plays, plays},
    {"LockResource", plays, plays, plays},
    {"SizeofResource", plays, plays, plays},
    {"CreateFileA", plays, plays, plays},
    {"ReadFile", plays, plays, plays},
    {"WriteFile", plays, plays, plays},
    {"CloseHandle", plays, plays, plays},
    {"FlushFileBuffers", plays, plays, plays},
    {"ReplaceFileA", plays, plays, plays},
    {"FindFirstFileA", plays, plays, plays},
    {"GetFileAttributesA", plays, plays, plays},
    {"SHGetFolderPathA", plays, plays, plays},
    {"SHCreateDirectoryExA", plays, plays, plays},
    {"DeleteFileA", plays, plays, plays},
    {"GetTempPathA", plays, plays, plays},
    {"GetTempFileNameA", plays, plays, plays},
    {"VirtualQuery", plays, plays, plays},
    {"VirtualProtect", plays, plays, plays},
};

// Fault points that the session cannot reach, and why.
const std::map<std::string, std::string> unreached = {
    {"GetClientRect", "the game never asks for its client rectangle"},
    {"SetWindowPos", "the game places its windows when it makes them"},
    {"GetDriveTypeA", "the page-in mask selects every drive class, so the drive is not examined"},
    {"_lopen", "palettes come from the modules; only a palette from a file is read with these"},
    {"_lread", "palettes come from the modules; only a palette from a file is read with these"},
    {"_lclose", "palettes come from the modules; only a palette from a file is read with these"},
    {"SetDisplayMode8", "asked only once 16 bits per pixel are refused: see BehindAnotherFailure"},
    {"MessageBoxA", "asked only after a fatal failure: see BehindAnotherFailure"},
    {"MoveFileExA", "the session's settings file is there from the start, and is replaced; only a first save renames"},
    {"GetFinalPathNameByHandleA", "asked only for a settings file that is a link in the player's own folder"},
};

void PrintTo(const FaultPoint& point, std::ostream* out)
{
    *out << point.call;
}

class FaultWalkTest : public testing::TestWithParam<FaultPoint> {};

TEST_P(FaultWalkTest, FailingOnceEndsAsItsRowSays)
{
    const FaultPoint& point = GetParam();
    // A first run warms the image up, so that the page-in's counts are those
    // of every later run.
    abuse::runShortSession([] {});
    const abuse::RunOutcome clean = abuse::runShortSession([] {});
    ASSERT_EQ(abuse::checkOutcome(clean), "");
    auto counted = clean.faultChecks.find(point.call);
    ASSERT_TRUE(counted != clean.faultChecks.end()) << point.call << " is not reached by the session";
    const int uses = counted->second;
    const std::pair<int, Expected> tries[] = {{0, point.first}, {uses / 2, point.middle}, {uses - 1, point.last}};
    std::set<int> tried;
    for (const auto& [skip, expected] : tries) {
        if (!tried.insert(skip).second)
            continue;
        SCOPED_TRACE(std::string(point.call) + " failing at use " + std::to_string(skip + 1) + " of " +
                     std::to_string(uses));
        const std::string call = point.call;
        const abuse::RunOutcome run = abuse::runShortSession([&, at = skip] { wb::injectFault(call.c_str(), at, 1); });
        ASSERT_GT(run.faultChecks.at(call), skip) << "the fault never fired";
        EXPECT_EQ(abuse::checkOutcome(run, expected.stuckAt), expected.message ? expected.message : "");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPoint, FaultWalkTest, testing::ValuesIn(walked),
                         [](const testing::TestParamInfo<FaultPoint>& info) {
                             return std::regex_replace(info.param.call, std::regex("[^A-Za-z0-9]"), "_");
                         });

// Points asked only once another call has failed, tried behind that failure.
TEST(FaultWalkBehindTest, BehindAnotherFailure)
{
    // With 16 bits per pixel refused, Super Size! takes 8; failing that once
    // leaves the previous size, and the player's second try gets 8 bits.
    abuse::RunOutcome eight = abuse::runShortSession([] {
        wb::injectFault("SetDisplayMode16");
        wb::injectFault("SetDisplayMode8", 0, 1);
    });
    EXPECT_EQ(eight.faultChecks["SetDisplayMode8"], 2);
    EXPECT_EQ(abuse::checkOutcome(eight), "");

    // No message box can be shown: the program still ends as after a fatal
    // failure, with the settings untouched.
    abuse::RunOutcome silent = abuse::runShortSession([] {
        wb::injectFault("LoadLibraryA");
        wb::injectFault("MessageBoxA", 0, 1);
    });
    EXPECT_EQ(silent.faultChecks["MessageBoxA"], 1);
    EXPECT_TRUE(silent.boxes.empty());
    EXPECT_EQ(silent.exitCode, abuse::fatalExitCode);
    EXPECT_EQ(silent.settingsAfter, silent.settingsBefore);
    EXPECT_TRUE(silent.tempFilesLeft.empty());
}

// The table above holds every fault point in the layer's sources, and the
// session reaches all of them but the few listed as unreached.
TEST(FaultWalkCensusTest, EveryFaultPointIsWalkedOrListed)
{
    std::set<std::string> named;
    const std::regex asked("faultInjected\\(\"([^\"]+)\"\\)");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(WB_SOURCE_DIR) + "/platform")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), asked), end; it != end; ++it)
            named.insert((*it)[1]);
    }
    std::set<std::string> listed;
    for (const FaultPoint& point : walked)
        listed.insert(point.call);
    for (const auto& [call, why] : unreached)
        listed.insert(call);
    for (const std::string& call : named)
        EXPECT_TRUE(listed.count(call)) << call << " is a fault point that the walk does not list";

    const abuse::RunOutcome clean = abuse::runShortSession([] {});
    for (const auto& [call, why] : unreached)
        EXPECT_EQ(clean.faultChecks.count(call), 0u) << call << " is reached now: walk it";
    for (const FaultPoint& point : walked)
        EXPECT_GT(clean.faultChecks.count(point.call), 0u) << point.call << " is no longer reached";
}

} // namespace
