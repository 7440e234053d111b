// The settings file: what every kind of file gives at start-up, and the 32
// bytes a save writes.
#include "app/settings.h"
#include "headless.h"
#include "media/music.h"
#include "state/globals.h"
#include "state/reset_globals.h"
#include "temp_folder.h"

#include "faults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdlib.h>
#include <sys/stat.h>

namespace {

using app_test::readFile;
using app_test::writeFile;

// A snapshot of the globals that the settings file carries, in the file's field order. The tables,
// defaults and current() fill it by position, so moving a member silently changes what they mean.
// The modes are plain integers, compared by their numbers.
struct Options {
    uint16_t sizeMode;
    int32_t soundEffects;
    int32_t targetingComputer;
    int32_t rubberSheep;
    int32_t lowGravity;
    uint16_t weapon;
    int32_t centreX;
    int32_t centreY;
    uint16_t musicState;

    bool operator==(const Options&) const = default;
};

// GoogleTest prints values through this operator when a comparison fails; without it a mismatch
// would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const Options& o)
{
    return out << "{size " << o.sizeMode << ", sound " << o.soundEffects << ", targeting " << o.targetingComputer
               << ", rubber " << o.rubberSheep << ", gravity " << o.lowGravity << ", weapon " << o.weapon << ", centre "
               << o.centreX << "," << o.centreY << ", music " << o.musicState << "}";
}

Options current()
{
    return {sizeMode, soundEffects,  targetingComputer, rubberSheep, lowGravity,
            weapon,   windowCentreX, windowCentreY,     musicState};
}

// Appends the low `size` bytes of the value, lowest first: 0x0100 in four bytes becomes 00 01 00
// 00. Size must not exceed 4, as a shift by 32 or more is undefined.
void put(std::vector<uint8_t>& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The fields in file order: Rubber Sheep comes before Low Gravity.
std::vector<uint8_t> image(uint16_t size, uint32_t sound, uint32_t targeting, uint32_t rubber, uint32_t gravity,
                           uint16_t weaponField, int32_t x, int32_t y, uint32_t music)
{
    // The fields start at bytes 0, 2, 6, 10, 14, 18, 20, 24 and 28 and end at 32. The tests that
    // cut a file or look at a single byte count on these offsets.
    std::vector<uint8_t> bytes;
    put(bytes, size, 2);
    put(bytes, sound, 4);
    put(bytes, targeting, 4);
    put(bytes, rubber, 4);
    put(bytes, gravity, 4);
    put(bytes, weaponField, 2);
    // The cast keeps the two's complement bits, so -100 is written as 9C FF FF FF.
    put(bytes, static_cast<uint32_t>(x), 4);
    put(bytes, static_cast<uint32_t>(y), 4);
    put(bytes, music, 4);
    return bytes;
}

// Takes its argument by value, so the shared image stays whole. The length must be below the
// image's, since a larger one would append zeros.
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t length)
{
    bytes.resize(length);
    return bytes;
}

// Six extra bytes that a load must ignore and a save must not keep.
std::vector<uint8_t> withTail(std::vector<uint8_t> bytes)
{
    for (uint8_t b : {0x03, 0x00, 0xFF, 0x7F, 0x01, 0x02})
        bytes.push_back(b);
    return bytes;
}

// Differs from the defaults in every field but Low Gravity, so a load that fell back to the
// defaults cannot pass for a good one. Low Gravity is 0 here so that saveChanged() makes a visible
// change.
const std::vector<uint8_t> stored = image(2, 0, 1, 1, 0, 3, -100, 5000, 0);
const Options storedOptions{2, 0, 1, 1, 0, 3, -100, 5000, OffWaiting};

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        headless::install();
        resetGlobals();
        // The centre depends on the screen that the backend reports, so the defaults are worked
        // out after it is installed and not written as constants.
        defaults = {
            0, 1, 0, 0, 0, 0, GetSystemMetrics(SM_CXFULLSCREEN) / 2, GetSystemMetrics(SM_CYFULLSCREEN) / 2, OnWaiting};
    }
    // Injected faults outlive the test that set them and would make calls fail in the next one.
    void TearDown() override { wb::clearFaults(); }

    app_test::TempFolder folder;
    Options defaults{};
};

// An absent file and an empty one are separate cases, hence the optional. `expected` is not looked
// at when expectDefaults is set.
struct LoadCase {
    const char* name;
    std::optional<std::vector<uint8_t>> file; // none: no file at all
    bool expectDefaults;
    Options expected; // when not the defaults
};

TEST_F(SettingsTest, LoadGivesTheStoredValuesOrAllDefaults)
{
    // One bad size or weapon, or an end before the music field, discards the whole file, good
    // fields included. A file that ends inside the music field still counts, by the bytes it has.
    // Cut at 29, only the first music byte is left: 1 gives 01 and means on, while 0x0100 gives 00
    // and means off, although the full field is not zero. Any other nonzero music value, such as
    // 9, also means on.
    const LoadCase cases[] = {
        {"no file", std::nullopt, true, {}},
        {"empty file", std::vector<uint8_t>{}, true, {}},
        {"every field", stored, false, storedOptions},
        {"rubber sheep before low gravity",
         image(0, 1, 0, 0, 1, 0, 10, 20, 1),
         false,
         {0, 1, 0, 0, 1, 0, 10, 20, OnWaiting}},
        {"size mode 4", image(4, 0, 1, 1, 1, 2, 1, 2, 0), true, {}},
        {"weapon 7", image(1, 0, 1, 1, 1, 7, 1, 2, 0), true, {}},
        {"garbage", std::vector<uint8_t>(32, 0xFF), true, {}},
        {"ends before the music field", cut(stored, 28), true, {}},
        {"ends before the weapon field", cut(stored, 18), true, {}},
        {"ends inside the music field, option on",
         cut(image(3, 1, 0, 0, 0, 1, 7, 8, 1), 29),
         false,
         {3, 1, 0, 0, 0, 1, 7, 8, OnWaiting}},
        {"ends inside the music field, option off",
         cut(image(3, 1, 0, 0, 0, 1, 7, 8, 0x0100), 29),
         false,
         {3, 1, 0, 0, 0, 1, 7, 8, OffWaiting}},
        {"longer than 32 bytes", withTail(stored), false, storedOptions},
        {"option 5 counts as on", image(1, 5, 5, 0, 0, 0, 0, 0, 9), false, {1, 5, 5, 0, 0, 0, 0, 0, OnWaiting}},
        {"centre off the screen",
         image(0, 1, 0, 0, 0, 0, -5000, 90000, 1),
         false,
         {0, 1, 0, 0, 0, 0, -5000, 90000, OnWaiting}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the previous case's file, which the case without a file depends on. Removing
        // a file that is not there is no error.
        std::filesystem::remove("Woolblast.cfg");
        if (c.file)
            writeFile("Woolblast.cfg", *c.file);
        // Without this, values loaded by the previous case could pass for this one's.
        resetGlobals();
        loadSettings();
        EXPECT_EQ(current(), c.expectDefaults ? defaults : c.expected);
    }
}

// Every file in the folder, so that a left-over temporary file shows.
std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared
    // with a list.
    std::sort(names.begin(), names.end());
    return names;
}

// Splits at newlines and makes no empty line after the last one: "a\n" gives one line, an empty
// text gives none, and a last line without a newline still counts.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        // At the last line without a newline `end` is npos; substr then cuts the overlong count
        // down to the rest of the text.
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Saves with Low Gravity switched on, and gives what the save said.
std::string saveChanged()
{
    lowGravity = 1;
    ::testing::internal::CaptureStderr();
    saveSettings();
    return ::testing::internal::GetCapturedStderr();
}

struct UnreadableCase {
    const char* name;
    std::function<bool()> arrange; // with the stored file in place; false where it cannot be made
};

// Wraps a fault as an arrange step that always succeeds. The table uses skip 3 with times 1 to let
// three reads through and fail the fourth, and the default of -1 to fail every one.
std::function<bool()> fault(const char* call, int skip = 0, int times = -1)
{
    return [=] {
        wb::injectFault(call, skip, times);
        return true;
    };
}

// A file that is there but cannot be read: the defaults, one line saying
// why, and the file left as it was at the end.
TEST_F(SettingsTest, AFileThatCannotBeReadIsKeptAndNotSavedOver)
{
    const UnreadableCase cases[] = {
        {"no access for the player",
         [] {
             std::filesystem::permissions("Woolblast.cfg", std::filesystem::perms::none);
             return geteuid() != 0; // the superuser reads every file
         }},
        {"no handle to be had", fault("CreateFileA")},
        {"every read failing", fault("ReadFile")},
        {"a read failing in the middle", fault("ReadFile", 3, 1)},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, which works because the end of the loop gives the owner
        // access again.
        writeFile("Woolblast.cfg", stored);
        if (!c.arrange())
            continue;
        resetGlobals();
        ::testing::internal::CaptureStderr();
        loadSettings();
        const std::vector<std::string> said = linesOf(::testing::internal::GetCapturedStderr());
        // The faults go before the save below, so that only the failed load can be what keeps the
        // save from writing.
        wb::clearFaults();
        EXPECT_EQ(current(), defaults);
        // Fatal, because the checks after it index the first line.
        ASSERT_EQ(said.size(), 1u);
        // rfind with position 0 looks only at the start of the text, so this tests the prefix.
        EXPECT_EQ(said[0].rfind("woolblast: could not read the settings from Woolblast.cfg: ", 0), 0u) << said[0];
        EXPECT_NE(said[0].find("kept as it is"), std::string::npos) << said[0];
        EXPECT_EQ(saveChanged(), "") << "said once";
        // The case without access took away read permission, which the comparison below needs.
        std::filesystem::permissions("Woolblast.cfg", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_write);
        EXPECT_EQ(readFile("Woolblast.cfg"), stored);
        EXPECT_EQ(namesIn("."), std::vector<std::string>{"Woolblast.cfg"}) << "nothing made beside it";
    }
}

TEST_F(SettingsTest, SaveWritesTheThirtyTwoBytes)
{
    // The file starts at 32 + 6 + 6 = 44 bytes, so a save that wrote over it without shortening it
    // would leave a tail behind.
    writeFile("Woolblast.cfg", withTail(withTail(stored)));
    loadSettings();
    sizeMode = SuperSize;
    // An option is saved with the number it has: 5 stays 5 and is not turned into 1.
    soundEffects = 5;
    targetingComputer = 0;
    rubberSheep = 1;
    lowGravity = 0;
    weapon = Railgun;
    windowCentreX = -3;
    windowCentreY = 70000;
    // The file keeps only whether music is on. The three off states all write 0 and the three on
    // states all write 1.
    const std::pair<uint16_t, uint32_t> musicFields[] = {{OffWaiting, 0}, {OffReady, 0},  {OffInactive, 0},
                                                         {OnWaiting, 1},  {OnPlaying, 1}, {OnPaused, 1}};
    for (auto [state, field] : musicFields) {
        musicState = MusicState(state);
        saveSettings();
        EXPECT_EQ(readFile("Woolblast.cfg"), image(1, 5, 0, 1, 0, 2, -3, 70000, field)) << "music state " << state;
    }
}

TEST_F(SettingsTest, WithoutAFileHereTheSettingsLiveInTheUsersSettingsFolder)
{
    const std::filesystem::path xdg = folder.path() / "config";
    setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    loadSettings();
    EXPECT_EQ(current(), defaults);
    EXPECT_EQ(saveChanged(), "");
    const std::filesystem::path file = xdg / "woolblast" / "Woolblast.cfg";
    ASSERT_EQ(readFile(file).size(), 32u) << "both folders made on the first save";
    // The new folder is open to its owner alone, mode 0700.
    EXPECT_EQ(std::filesystem::status(xdg / "woolblast").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_FALSE(std::filesystem::exists("Woolblast.cfg"));
    EXPECT_EQ(namesIn(xdg / "woolblast"), std::vector<std::string>{"Woolblast.cfg"});
    // Puts the defaults back, so that the 1 read afterwards can only come from the file.
    resetGlobals();
    loadSettings();
    EXPECT_EQ(lowGravity, 1) << "read back from there";

    // A relative XDG_CONFIG_HOME does not count: ~/.config then.
    setenv("HOME", (folder.path() / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", "config", 1);
    loadSettings();
    // The globals are not reset before this load, and Low Gravity was still 1 from the last save.
    // A load that finds no file must therefore set the defaults itself.
    EXPECT_EQ(lowGravity, 0);
    EXPECT_EQ(saveChanged(), "");
    EXPECT_EQ(readFile(folder.path() / "home" / ".config" / "woolblast" / "Woolblast.cfg").size(), 32u);

    // A file here wins, and is written here.
    writeFile("Woolblast.cfg", stored);
    loadSettings();
    EXPECT_EQ(current(), storedOptions);
    EXPECT_EQ(saveChanged(), "");
    // The stored image with only Low Gravity changed from 0 to 1, which shows that the other
    // fields came from the file here and not from the two saved earlier.
    EXPECT_EQ(readFile("Woolblast.cfg"), image(2, 0, 1, 1, 1, 3, -100, 5000, 0));
}

using std::filesystem::perms;

// Follows links, so for a link it gives the mode of the file it leads to. The mask leaves the nine
// read, write and execute bits.
perms modeOf(const std::filesystem::path& path)
{
    return std::filesystem::status(path).permissions() & perms::all;
}

// In the start folder a link is replaced by a file of its own; what it
// pointed at is left as it was.
TEST_F(SettingsTest, ALinkHereIsReplacedNeverWrittenThrough)
{
    // Nine bytes of text are no valid settings, but they can be read. Unlike a file that cannot be
    // read, this one does not stop the save.
    const std::vector<uint8_t> notes{'m', 'y', ' ', 'n', 'o', 't', 'e', 's', '\n'};
    writeFile("notes.txt", notes);
    std::filesystem::create_symlink("notes.txt", "Woolblast.cfg");
    loadSettings();
    EXPECT_EQ(saveChanged(), "");
    EXPECT_EQ(readFile("notes.txt"), notes);
    EXPECT_FALSE(std::filesystem::is_symlink("Woolblast.cfg"));
    EXPECT_EQ(readFile("Woolblast.cfg").size(), 32u);
    // The new file gets mode 0600 of its own.
    EXPECT_EQ(modeOf("Woolblast.cfg"), perms::owner_read | perms::owner_write);
}

struct KeptCase {
    const char* name;
    std::function<void()> arrange;  // in the test's folder, the player's own folder "woolblast" beside it
    std::filesystem::path written;  // the file that must hold the saved settings
    perms mode;                     // and its permissions afterwards
    std::filesystem::path stillLink; // a link that must stay a link, or none
};

// A save replaces the file whole and keeps who may read it; in the player's
// own folder it follows a link to the file it leads to, and replaces that
// one beside itself.
TEST_F(SettingsTest, ASaveKeepsTheFilesPermissionsAndLinksInThePlayersFolder)
{
    // In octal these are 0644, 0640 and, for a file newly made, 0600.
    const perms shared = perms::owner_read | perms::owner_write | perms::group_read | perms::others_read;
    const perms grouped = perms::owner_read | perms::owner_write | perms::group_read;
    const perms ownerOnly = perms::owner_read | perms::owner_write;
    // The mode is set after the file is written, so the process's umask has no say in it. The path
    // needs a folder part, which is why the portable case says "./Woolblast.cfg": a bare name has
    // an empty parent path, and that is no folder to create.
    const auto storedWith = [](const std::filesystem::path& path, perms mode) {
        std::filesystem::create_directories(path.parent_path());
        writeFile(path, stored);
        std::filesystem::permissions(path, mode);
    };
    const KeptCase cases[] = {
        {"a portable file here", [&] { storedWith("./Woolblast.cfg", shared); }, "Woolblast.cfg", shared, ""},
        {"the player's own file", [&] { storedWith("woolblast/Woolblast.cfg", grouped); }, "woolblast/Woolblast.cfg",
         grouped, ""},
        {"a new file", [] {}, "woolblast/Woolblast.cfg", ownerOnly, ""},
        {"a link to a file elsewhere",
         [&] {
             storedWith("dotfiles/woolblast.cfg", grouped);
             std::filesystem::create_directories("woolblast");
             // A relative link target is resolved from the folder that holds the link, not from
             // the current one, hence the "..".
             std::filesystem::create_symlink("../dotfiles/woolblast.cfg", "woolblast/Woolblast.cfg");
         },
         "dotfiles/woolblast.cfg", grouped, "woolblast/Woolblast.cfg"},
        {"a link to a link",
         [&] {
             storedWith("dotfiles/real.cfg", shared);
             std::filesystem::create_symlink("real.cfg", "dotfiles/woolblast.cfg");
             std::filesystem::create_directories("woolblast");
             // Here the save has to follow two links and replace dotfiles/real.cfg. The link in
             // the middle is the one checked for still being a link.
             std::filesystem::create_symlink("../dotfiles/woolblast.cfg", "woolblast/Woolblast.cfg");
         },
         "dotfiles/real.cfg", shared, "dotfiles/woolblast.cfg"},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own, made before arrange runs, so files and links from
        // earlier cases cannot get in the way.
        app_test::TempFolder here;
        c.arrange();
        resetGlobals();
        loadSettings();
        EXPECT_EQ(saveChanged(), "");
        EXPECT_EQ(readFile(c.written).size(), 32u);
        // Byte 14 is where Low Gravity starts, after one field of 2 bytes and three of 4.
        EXPECT_EQ(readFile(c.written)[14], 1) << "low gravity saved";
        EXPECT_EQ(modeOf(c.written), c.mode);
        if (!c.stillLink.empty()) {
            EXPECT_TRUE(std::filesystem::is_symlink(c.stillLink));
        }
        // A temporary file could be left beside the link or beside the file it leads to, so every
        // folder a case may have made is searched.
        for (const char* folder : {".", "woolblast", "dotfiles"}) {
            if (std::filesystem::exists(folder)) {
                for (const std::string& name : namesIn(folder))
                    EXPECT_EQ(name.find(".TMP"), std::string::npos) << folder << "/" << name << " left behind";
            }
        }
    }
}

// A save killed between writing its temporary file and renaming it leaves
// one behind; the next save in that folder takes every such leftover away,
// and nothing else.
TEST_F(SettingsTest, ASaveTakesAwayTheLeftoversOfEarlierOnes)
{
    std::filesystem::create_directories("woolblast");
    // Leftovers are "wb", exactly four hexadecimal digits and ".TMP", in upper or lower case. Each
    // name in the second list misses that in one way: letters that are not hexadecimal, a fifth
    // digit, something in front, something behind, or another extension.
    const std::vector<std::string> leftovers = {"wb1A2B.TMP", "wb00ff.tmp", "WBFFFF.TMP"};
    const std::vector<std::string> others = {"wbnote.TMP", "wb12345.TMP", "xwb1234.TMP", "wb1234.TMP.keep",
                                             "wb1234.txt"};
    for (const std::string& name : leftovers)
        writeFile("woolblast/" + name, stored);
    for (const std::string& name : others)
        writeFile("woolblast/" + name, stored);
    // The name fits the pattern, but it is a folder, so it must stay.
    std::filesystem::create_directory("woolblast/wbABCD.TMP");
    loadSettings();
    EXPECT_EQ(saveChanged(), "");
    std::vector<std::string> expected = others;
    expected.push_back("wbABCD.TMP");
    expected.push_back("Woolblast.cfg");
    // namesIn() gives its names sorted, so the expected list has to be sorted as well.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn("woolblast"), expected);
}

// Only a file, or a link to one, counts as the settings file here: with
// anything else of that name the player's own settings are read and saved,
// and what is here is left alone.
TEST_F(SettingsTest, OnlyAFileHereCounts)
{
    // The pipes matter most: opening one for reading waits until someone writes to it, so a load
    // that opened the file before checking its kind would hang. An ASSERT inside one of these
    // functions leaves only that function.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a folder", [] { std::filesystem::create_directory("Woolblast.cfg"); }},
        {"a pipe", [] { ASSERT_EQ(mkfifo("Woolblast.cfg", 0600), 0); }},
        {"a link to nowhere", [] { std::filesystem::create_symlink("elsewhere/made.cfg", "Woolblast.cfg"); }},
        {"a link to a folder",
         [] {
             std::filesystem::create_directory("notes");
             std::filesystem::create_symlink("notes", "Woolblast.cfg");
         }},
        {"a link to a pipe",
         [] {
             ASSERT_EQ(mkfifo("pipe", 0600), 0);
             std::filesystem::create_symlink("pipe", "Woolblast.cfg");
         }},
    };
    for (const auto& [name, arrange] : cases) {
        SCOPED_TRACE(name);
        app_test::TempFolder here;
        // The player's own file is put in place first, with values unlike the defaults, so that
        // reading it can be told from reading nothing.
        std::filesystem::create_directories(here.xdgSettings().parent_path());
        writeFile(here.xdgSettings(), stored);
        arrange();
        // Listed after arrange, so the comparison at the end shows anything the save adds or
        // removes here.
        const std::vector<std::string> before = namesIn(".");
        resetGlobals();
        loadSettings();
        EXPECT_EQ(current(), storedOptions) << "the player's own settings";
        EXPECT_EQ(saveChanged(), "");
        EXPECT_EQ(readFile(here.xdgSettings()), image(2, 0, 1, 1, 1, 3, -100, 5000, 0));
        EXPECT_EQ(namesIn("."), before);
        EXPECT_FALSE(std::filesystem::exists("elsewhere")) << "a dangling link's target is not made";
    }
}

// `where` is empty when no file exists to be kept; the content check is then skipped, as an empty
// path is no regular file.
struct SaveFault {
    const char* name;
    std::function<void()> arrange; // in the test's folder, the settings folder "config"
    std::filesystem::path where;   // what must stay as it was
    const char* reported;          // the path and the reason the one line names
};

TEST_F(SettingsTest, AFailedSaveLeavesThePreviousFileWholeAndSaysWhyOnce)
{
    // Hides the function of the same name above: this one leaves the skip and the number of
    // failures to injectFault's own defaults.
    const auto fault = [](const char* call) { return [call] { wb::injectFault(call); }; };
    // The first four cases fail one call while a file here is being saved. The others remove that
    // file first, so that the save turns to the settings folder and meets the obstacle there.
    const SaveFault cases[] = {
        {"the disk full while writing", fault("WriteFile"), "Woolblast.cfg", "Woolblast.cfg: No space left on device"},
        {"the flush failing", fault("FlushFileBuffers"), "Woolblast.cfg", "Woolblast.cfg: No space left on device"},
        {"interrupted between writing and renaming", fault("ReplaceFileA"), "Woolblast.cfg",
         "Woolblast.cfg: Permission denied"},
        {"no temporary file to be had", fault("GetTempFileNameA"), "Woolblast.cfg",
         "Woolblast.cfg: Cannot allocate memory"},
        {"a file where the settings folder should be",
         [] {
             std::filesystem::remove("Woolblast.cfg");
             // With a plain file named "config", no folder can be made beneath it.
             writeFile("config", stored);
         },
         "config", "config/woolblast/Woolblast.cfg: Not a directory"},
        {"a settings folder that cannot be made",
         [] {
             std::filesystem::remove("Woolblast.cfg");
             // Nobody can create a folder in /proc, not even the superuser, whom missing
             // permissions would not stop.
             setenv("XDG_CONFIG_HOME", "/proc/woolblast-test", 1);
         },
         "", "/proc/woolblast-test/woolblast/Woolblast.cfg: No such file or directory"},
        {"no settings folder at all",
         [] {
             std::filesystem::remove("Woolblast.cfg");
             // Both have to go, since without XDG_CONFIG_HOME the folder would be found through
             // HOME.
             unsetenv("XDG_CONFIG_HOME");
             unsetenv("HOME");
         },
         "", "settings: there is no settings folder for them"},
    };
    const char* home = std::getenv("HOME");
    // Copied into a string because later changes to the environment may invalidate the pointer
    // from getenv.
    const std::string savedHome = home ? home : "";
    for (const SaveFault& c : cases) {
        SCOPED_TRACE(c.name);
        app_test::TempFolder inside;
        // Set again for every case, as the later ones change or remove it.
        setenv("XDG_CONFIG_HOME", (inside.path() / "config").c_str(), 1);
        writeFile("Woolblast.cfg", stored);
        c.arrange();
        // Taken after arrange, which itself adds and removes files.
        const std::vector<std::string> before = namesIn(inside.path());
        const std::vector<uint8_t> previous =
            std::filesystem::is_regular_file(c.where) ? readFile(c.where) : std::vector<uint8_t>{};
        resetGlobals();
        loadSettings();
        const std::vector<std::string> said = linesOf(saveChanged());
        // Cleared before the checks, so that no fault reaches them or the next case.
        wb::clearFaults();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind("woolblast: could not save the settings", 0), 0u) << said[0];
        EXPECT_NE(said[0].find(c.reported), std::string::npos) << said[0];
        EXPECT_EQ(namesIn(inside.path()), before) << "nothing made, nothing left behind";
        if (std::filesystem::is_regular_file(c.where)) {
            EXPECT_EQ(readFile(c.where), previous);
        }
        // The last case removes HOME, and later tests in the same process would miss it.
        setenv("HOME", savedHome.c_str(), 1);
    }
}

TEST_F(SettingsTest, SavedSettingsLoadBack)
{
    loadSettings();
    sizeMode = Small;
    soundEffects = 0;
    targetingComputer = 1;
    rubberSheep = 0;
    lowGravity = 1;
    weapon = Shotgun;
    windowCentreX = 321;
    windowCentreY = -12;
    // Comes back as OnWaiting below, because the file holds only that music is on, not that it was
    // paused.
    musicState = OnPaused;
    saveSettings();
    // Wipes the values just set, so that what is compared must have come from the file.
    resetGlobals();
    loadSettings();
    EXPECT_EQ(current(), (Options{3, 0, 1, 0, 1, 1, 321, -12, OnWaiting}));
}

} // namespace
