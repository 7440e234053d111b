// The shipped modules taken apart and packed again: the same modules byte
// for byte, every file a player would edit, and the checks passed.
#include "pack_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace packtest;

namespace {

// An environment variable for the tool runs of one test, put back after.
class Environment {
  public:
    // Saves the old value before changing the variable. A null value removes the variable for the
    // lifetime of the object instead of setting it to an empty text.
    Environment(const char* name, const char* value) : name_(name)
    {
        // getenv may point into storage that setenv changes, so the text is copied into before_
        // before the variable is touched.
        const char* before = std::getenv(name);
        // Tells a variable that was unset from one that was set to an empty text, so the
        // destructor can bring back either state.
        had_ = before != nullptr;
        before_ = had_ ? before : "";
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Environment() { had_ ? setenv(name_, before_.c_str(), 1) : unsetenv(name_); }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

  private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object, as a string literal does.
    const char* name_;
    bool had_;
    std::string before_;
};

// Follows the PE layout: the four bytes at 0x3C give the offset of the PE header, and the time
// stamp lies 8 bytes into it, after the 4-byte signature, the 2-byte machine and the 2-byte
// section count. A file of 64 bytes or fewer gives 0, the same answer as a module stamped 0.
uint32_t linkTimeStamp(const std::vector<uint8_t>& module)
{
    // Reads little-endian: the bytes 00 F1 53 65 give 0x6553F100, which is 1700000000. Each byte
    // is widened to uint32_t first, because a shift by 24 in a signed int would run a high byte
    // into the sign bit.
    auto le32 = [&](size_t at) {
        return uint32_t(module[at]) | uint32_t(module[at + 1]) << 8 | uint32_t(module[at + 2]) << 16 |
               uint32_t(module[at + 3]) << 24;
    };
    return module.size() > 0x40 ? le32(le32(0x3C) + 8) : 0;
}

} // namespace

// Packed again in the order the module holds them, with the time stamp the
// build linked the shipped modules with, the files come back whole.
TEST(PackRoundTrip, ExtractingAndBuildingTheShippedModulesGivesThemBackByteForByte)
{
    Environment stamp("SOURCE_DATE_EPOCH", WB_MODULE_TIMESTAMP);
    for (const char* module : {"Diradedi.dll", "Radido.dll"}) {
        SCOPED_TRACE(module);
        // Made anew for each module, so the second extraction does not write into the pack folder
        // of the first.
        Scratch scratch;
        Outcome extracted = runPack({"extract", shipped(module), scratch.path("pack")});
        // An ASSERT, since the build that follows has nothing to work on if the extraction failed.
        ASSERT_EQ(extracted.status, 0) << extracted.err;
        Outcome built = runPack({"build", scratch.path("pack"), scratch.path(module)});
        ASSERT_EQ(built.status, 0) << built.err;
        auto original = moduleResources(shipped(module));
        // Without this, two modules from which no resources could be read would compare as equal.
        ASSERT_FALSE(original.empty());
        // The resources are compared before the whole files, so a failure shows whether the
        // contents changed or only the module around them. EXPECT_TRUE on the comparison keeps the
        // test library from printing whole byte arrays.
        EXPECT_TRUE(moduleResources(scratch.path(module)) == original) << "the resources differ";
        EXPECT_TRUE(readBytes(scratch.path(module)) == readBytes(shipped(module))) << "the module files differ";
        Outcome checked = runPack({"check", scratch.path(module)});
        EXPECT_EQ(checked.status, 0) << checked.err;
    }
}

// The same folder always gives the same module: SOURCE_DATE_EPOCH's time
// stamp, or 0, never the clock's.
TEST(PackRoundTrip, TheLinkTimeStampIsSourceDateEpochOrZero)
{
    Scratch scratch;
    ASSERT_EQ(runPack({"extract", shipped("Radido.dll"), scratch.path("pack")}).status, 0);
    // The null entry removes the variable, for which the build must write 0; the other must appear
    // in the header as the very number given.
    const std::pair<const char*, uint32_t> stamps[] = {{nullptr, 0}, {"1700000000", 1700000000}};
    for (auto [epoch, expected] : stamps) {
        // Lives for one pass of the loop, so the value from before the test is back before the
        // next pass sets its own.
        Environment stamp("SOURCE_DATE_EPOCH", epoch);
        ASSERT_EQ(runPack({"build", scratch.path("pack"), scratch.path("a.dll")}).status, 0);
        ASSERT_EQ(runPack({"build", scratch.path("pack"), scratch.path("b.dll")}).status, 0);
        EXPECT_EQ(linkTimeStamp(readBytes(scratch.path("a.dll"))), expected);
        // The two builds differ in output name and in the moment they run, so equal bytes show
        // that neither gets into the module.
        EXPECT_TRUE(readBytes(scratch.path("a.dll")) == readBytes(scratch.path("b.dll")));
    }
    // A value that is no number must stop the build with status 1 and a message that quotes it,
    // not fall back to 0.
    Environment stamp("SOURCE_DATE_EPOCH", "soon");
    Outcome refused = runPack({"build", scratch.path("pack"), scratch.path("c.dll")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("SOURCE_DATE_EPOCH: link time stamp: \"soon\" is not a whole number of seconds\n"),
              std::string::npos)
        << refused.err;
}

// Ordinary files under the resource names, and a manifest that says which is which.
TEST(PackRoundTrip, ExtractWritesPicturesSoundsTuneAndAManifest)
{
    Scratch scratch;
    ASSERT_EQ(runPack({"extract", shipped("Diradedi.dll"), scratch.path()}).status, 0);
    // Compares from the first "module" in the text on, so whatever stands before it in the
    // manifest is left open. The order of the entries is part of what is compared.
    EXPECT_EQ(readText(scratch.path("manifest.txt")).substr(readText(scratch.path("manifest.txt")).find("module")),
              "module Diradedi.dll\n"
              "BITMAP SPLASHPOOL SPLASHPOOL.png\n"
              "BITMAP ABOUTPOOL ABOUTPOOL.png\n"
              "WAV BLIP BLIP.wav\n"
              "WAV GLOW GLOW.wav\n"
              "WAV BAA BAA.wav\n"
              "WAV SWOOSH SWOOSH.wav\n"
              "WAV CRASH CRASH.wav\n"
              "MIDI THEME THEME.mid\n");
    Png about = readPng(scratch.path("ABOUTPOOL.png"));
    // Lower bounds only: a larger picture passes too.
    EXPECT_GE(about.width, 625);
    EXPECT_GE(about.height, 1500);
    auto resources = moduleResources(shipped("Diradedi.dll"));
    // Sounds and the tune are written out as the bare bytes of their resources. The keys of the
    // resource table are the kind and the name with a space between.
    EXPECT_EQ(readBytes(scratch.path("GLOW.wav")), resources["WAV GLOW"]);
    EXPECT_EQ(readBytes(scratch.path("THEME.mid")), resources["MIDI THEME"]);
}

// Goes through the ways check can refuse: a readable module with the wrong contents, a file that
// is no module, a good module under another name, and a command line without a file. The first
// three end with status 1, the last with status 2.
TEST(PackCheck, RefusesAModuleThatLacksWhatTheGameAsksFor)
{
    Scratch scratch;
    // The intro's module under the game screen's name.
    std::filesystem::copy_file(shipped("Diradedi.dll"), scratch.path("Radido.dll"));
    writeText(scratch.path("Diradedi.dll"), "not a module");
    Outcome wrong = runPack({"check", scratch.path("Radido.dll")});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("Radido.dll: names the game asks for: no BITMAP \"GAMEPOOL\"\n"), std::string::npos)
        << wrong.err;
    EXPECT_NE(wrong.err.find("Radido.dll: names the game asks for: no WAV \"GUNSHOT\"\n"), std::string::npos);
    EXPECT_NE(wrong.err.find("Radido.dll: names the game asks for: no MIDI \"TURKEY\"\n"), std::string::npos);
    Outcome garbage = runPack({"check", scratch.path("Diradedi.dll")});
    EXPECT_EQ(garbage.status, 1);
    // The search text starts at the colon, so the path printed before it does not matter.
    EXPECT_NE(garbage.err.find(": module: not a PE32 resource module the game loads\n"), std::string::npos)
        << garbage.err;
    // The contents are those of a shipped module, so only the file name can be the reason for the
    // refusal.
    std::filesystem::copy_file(shipped("Radido.dll"), scratch.path("Other.dll"));
    Outcome other = runPack({"check", scratch.path("Other.dll")});
    EXPECT_EQ(other.status, 1);
    EXPECT_NE(other.err.find("Other.dll: module name: the game loads only Diradedi.dll and Radido.dll\n"),
              std::string::npos)
        << other.err;
    Outcome usage = runPack({"check"});
    EXPECT_EQ(usage.status, 2);
    // rfind with start position 0 can match only at the beginning, so this asks whether the
    // message starts with the usage line.
    EXPECT_EQ(usage.err.rfind("usage: woolblast-pack ", 0), 0u) << usage.err;
}

// A picture with a palette file is packed at 8 bits with exactly those
// colours, comes out again with its palette, and packs again the same.
TEST(PackRoundTrip, APaletteBitmapKeepsItsColourTable)
{
    Scratch scratch;
    ASSERT_EQ(runPack({"extract", shipped("Radido.dll"), scratch.path("pack")}).status, 0);
    // Three pixels wide and two high, top row first, each colour as 0xRRGGBB: 0x102030 is the
    // palette entry 16 32 48.
    Png note{3, 2, {0x102030, 0x0000FF, 0x405060, 0x405060, 0x102030, 0x0000FF}};
    writePng(note, scratch.path("pack/NOTE.png"));
    // The fourth colour, 1 2 3, is used by no pixel. It shows that the table is taken from the
    // palette file, in its order, and not gathered from the picture.
    writeText(scratch.path("pack/NOTE.pal"), "JASC-PAL\n0100\n4\n0 0 255\n16 32 48\n64 80 96\n1 2 3\n");
    writeText(scratch.path("pack/manifest.txt"),
              readText(scratch.path("pack/manifest.txt")) + "BITMAP NOTE NOTE.png\nPALETTE NOTE NOTE.pal\n");
    Outcome built = runPack({"build", scratch.path("pack"), scratch.path("Radido.dll")});
    ASSERT_EQ(built.status, 0) << built.err;
    std::vector<uint8_t> dib = moduleResources(scratch.path("Radido.dll"))["BITMAP NOTE"];
    // 40 bytes of header, four table entries of 4 bytes and two rows of 4 bytes make 64. It is an
    // ASSERT because the checks below index into these bytes.
    ASSERT_EQ(dib.size(), 40u + 4 * 4 + 2 * 4);
    EXPECT_EQ(dib[14], 8) << "bits per pixel";
    EXPECT_EQ(dib[32], 4) << "colours used";
    // The table (blue, green, red, 0), then the rows bottom-up, each padded to 4 bytes.
    std::vector<uint8_t> table(dib.begin() + 40, dib.begin() + 56), rows(dib.begin() + 56, dib.end());
    EXPECT_EQ(table, (std::vector<uint8_t>{255, 0, 0, 0, 48, 32, 16, 0, 96, 80, 64, 0, 3, 2, 1, 0}));
    // The bottom row 0x405060, 0x102030, 0x0000FF becomes the indices 2, 1, 0 and one padding
    // byte; the top row follows as 1, 0, 2 and its padding.
    EXPECT_EQ(rows, (std::vector<uint8_t>{2, 1, 0, 0, 1, 0, 2, 0}));

    ASSERT_EQ(runPack({"extract", scratch.path("Radido.dll"), scratch.path("again")}).status, 0);
    EXPECT_NE(readText(scratch.path("again/manifest.txt")).find("PALETTE NOTE NOTE.pal\n"), std::string::npos);
    ASSERT_EQ(runPack({"build", scratch.path("again"), scratch.path("Again.dll")}).status, 0);
    EXPECT_EQ(moduleResources(scratch.path("Again.dll")), moduleResources(scratch.path("Radido.dll")));

    // Now 64 80 96 is missing from the palette. Two pixels have that colour, at 2,0 and 0,1, and
    // the message is expected to name the one in the top row, as column and row.
    writeText(scratch.path("pack/NOTE.pal"), "JASC-PAL\n0100\n2\n0 0 255\n16 32 48\n");
    Outcome lacking = runPack({"build", scratch.path("pack"), scratch.path("Lacking.dll")});
    EXPECT_EQ(lacking.status, 1);
    EXPECT_NE(lacking.err.find("NOTE.png: palette: pixel 2,0 is 64,80,96, a colour the palette lacks (NOTE.pal)\n"),
              std::string::npos)
        << lacking.err;
}

// A module damaged after it was built: check names the resource in the module.
TEST(PackCheck, NamesTheDamagedResourceInsideTheModule)
{
    Scratch scratch;
    std::vector<uint8_t> module = readBytes(shipped("Radido.dll"));
    std::vector<uint8_t> rifle = moduleResources(shipped("Radido.dll"))["WAV RIFLE"];
    ASSERT_GT(rifle.size(), 64u);
    // Finds the resource in the raw file by its first 64 bytes, so the test needs no knowledge of
    // the section layout. The size check above makes sure that many bytes exist.
    auto at = std::search(module.begin(), module.end(), rifle.begin(), rifle.begin() + 64);
    ASSERT_NE(at, module.end());
    // The RIFF header takes 12 bytes, the chunk header 8, and the field lies 14 bytes into the
    // chunk: 12 + 8 + 14 = 34. This is the low byte of a 16-bit value.
    at[34] = 24; // wBitsPerSample of the "fmt " chunk right after the RIFF header
    writeBytes(scratch.path("Radido.dll"), module);
    Outcome checked = runPack({"check", scratch.path("Radido.dll")});
    EXPECT_EQ(checked.status, 1);
    // The message has to give the module, the kind and the name, since the damaged sound has no
    // file of its own to point at.
    EXPECT_NE(checked.err.find("Radido.dll WAV RIFLE: WAV format: PCM, 24 bits, 1 channel, 44100 Hz"),
              std::string::npos)
        << checked.err;
}
