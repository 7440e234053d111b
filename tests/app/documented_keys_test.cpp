// Every key, character and mouse button the window procedure acts on is in
// the key table of the help page, of the manual page and of the README; the
// README's table is the one the other two are made from.
#include "app/display.h"
#include "app/shutdown.h"
#include "app/window_proc.h"
#include "headless.h"
#include "state/globals.h"
#include "state/reset_globals.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

const std::string sourceFolder = WB_TEST_DATA_DIR "/../..";

std::string textOf(const std::string& path)
{
    const std::vector<uint8_t> bytes = app_test::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// What a message could change: the state block, the display, the help viewer.
auto observed()
{
    return std::make_tuple(sizeMode, soundEffects, targetingComputer, lowGravity, rubberSheep, weapon, musicState,
                           introState, aboutState, phaseCounter, gamePhase, startPending, gameRunning, gameEnding,
                           shotCooldown, targetingCountdown, targetSheep, quitRequested,
                           headless::openedDocuments().size());
}

std::string keyName(WPARAM key)
{
    if (key >= VK_F1 && key < VK_F1 + 24)
        return std::string("F").append(std::to_string(key - VK_F1 + 1));
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    switch (key) {
    case VK_ESCAPE:
        return "Esc";
    case VK_RETURN:
        return "Enter";
    case VK_SPACE:
        return "Space";
    case VK_TAB:
        return "Tab";
    default:
        char name[16];
        std::snprintf(name, sizeof name, "key 0x%02X", static_cast<unsigned>(key));
        return name;
    }
}

struct Probe {
    std::string name; // as the key tables write it
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Probe> everyInput()
{
    constexpr LPARAM once = 1;
    constexpr LPARAM withAlt = once | (LPARAM{1} << 29);
    std::vector<Probe> probes;
    for (WPARAM key = 1; key < 0xFF; ++key) {
        probes.push_back({keyName(key), WM_KEYDOWN, key, once});
        probes.push_back({"Alt+" + keyName(key), WM_SYSKEYDOWN, key, withAlt});
    }
    for (WPARAM character = 0x20; character < 0x7F; ++character) {
        probes.push_back(
            {std::string(1, static_cast<char>(std::toupper(static_cast<int>(character)))), WM_CHAR, character, once});
    }
    // Down, up and double click of the left, right and middle buttons.
    const char* const buttons[] = {"Left click", "Right click", "Middle click"};
    for (UINT offset = 0; offset < 9; ++offset)
        probes.push_back({buttons[offset / 3], WM_LBUTTONDOWN + offset, 0, MAKELPARAM(100, 100)});
    return probes;
}

struct Situation {
    const char* name;
    SizeMode size;
    std::function<void()> arrange;
};

// Keys act only where their action can: the weapon keys when another weapon
// is held, F3 and the clicks while a game runs, the right click in Super Size!.
const Situation situations[] = {
    {"the intro", Large,
     [] {
         introState = IntroCompanyCursor;
         weapon = RocketLauncher;
     }},
    {"a game", Medium,
     [] {
         introState = IntroNone;
         phaseCounter = 480;
         gameRunning = 1;
         gamePhase = Playing;
         targetingComputer = 1;
     }},
    {"Super Size!", SuperSize, [] { introState = IntroNone; }},
};

// The names of every input that changes something in some situation.
std::set<std::string> inputsActedOn()
{
    std::set<std::string> acted;
    app_test::TempFolder folder;
    for (const Situation& situation : situations) {
        for (const Probe& probe : everyInput()) {
            if (acted.count(probe.name))
                continue;
            headless::install();
            resetGlobals();
            appActive = 1;
            situation.arrange();
            sizeMode = situation.size;
            if (!createDisplay(situation.size)) {
                ADD_FAILURE() << "no display for " << situation.name;
                return acted;
            }
            const auto before = observed();
            windowProc(mainWindow, probe.message, probe.wParam, probe.lParam);
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            if (observed() != before)
                acted.insert(probe.name);
            shutdownApplication();
        }
    }
    return acted;
}

// The keys named in a table's first column: "F6, T" names F6 and T.
std::set<std::string> keysIn(const std::vector<std::string>& cells)
{
    std::set<std::string> keys;
    const std::regex between(", | / | or ");
    for (const std::string& cell : cells) {
        for (auto it = std::sregex_token_iterator(cell.begin(), cell.end(), between, -1);
             it != std::sregex_token_iterator(); ++it)
            keys.insert(*it);
    }
    return keys;
}

std::string section(const std::string& text, const std::string& from, const std::string& to)
{
    const size_t start = text.find(from);
    if (start == std::string::npos)
        return "";
    const size_t end = text.find(to, start + from.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> matches(const std::string& text, const std::string& pattern)
{
    std::vector<std::string> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

std::set<std::string> helpPageKeys()
{
    const std::string keys = section(textOf("Woolblast.html"), "<section id=\"keys\">", "</section>");
    std::vector<std::string> cells;
    for (std::string cell : matches(keys, "<tr><td>(.*?)</td>"))
        cells.push_back(std::regex_replace(cell, std::regex("</?kbd>"), ""));
    return keysIn(cells);
}

std::set<std::string> manualPageKeys()
{
    const std::string keys = section(textOf("woolblast.6"), ".SH KEYS", "\n.SH ");
    return keysIn(matches(keys, "\\.TP\n\\.B ([^\n]*)"));
}

std::string readmeTable()
{
    return section(textOf(sourceFolder + "/README.md"), "| Key or action |", "\n\n");
}

std::set<std::string> readmeKeys()
{
    return keysIn(matches(readmeTable(), "\n\\| ([^|]*[^ |]) \\|"));
}

TEST(DocumentedKeysTest, EveryInputTheWindowTakesIsInEachKeyTable)
{
    const std::set<std::string> acted = inputsActedOn();
    // The probe itself must see the keys every table has long had.
    for (const char* known : {"Esc", "F1", "F5", "F11", "Alt+Enter", "Alt+F4", "1", "4", "T", "Left click",
                              "Right click"})
        EXPECT_EQ(acted.count(known), 1u) << known << " changed nothing: the probe is broken";
    const std::pair<const char*, std::set<std::string>> tables[] = {
        {"the help page", helpPageKeys()}, {"the manual page", manualPageKeys()}, {"the README", readmeKeys()}};
    for (const auto& [table, keys] : tables) {
        for (const std::string& input : acted)
            EXPECT_EQ(keys.count(input), 1u) << input << " is missing from " << table;
    }
}

TEST(DocumentedKeysTest, TheReadmeShowsTheTableTheOthersAreMadeFrom)
{
    const std::string made = textOf("keys.md");
    ASSERT_FALSE(made.empty()) << "keys.md is not in the build";
    EXPECT_EQ(readmeTable() + "\n", made) << "copy build/keys.md (from docs/keys.txt) into README.md";
}

} // namespace
