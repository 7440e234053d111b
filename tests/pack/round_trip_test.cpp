// The shipped modules taken apart and packed again: the same resources byte
// for byte, every file a player would edit, and the checks passed.
#include "pack_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace packtest;

TEST(PackRoundTrip, ExtractingAndBuildingTheShippedModulesGivesTheirResourcesByteForByte)
{
    for (const char* module : {"Diradedi.dll", "Radido.dll"}) {
        SCOPED_TRACE(module);
        Scratch scratch;
        Outcome extracted = runPack({"extract", shipped(module), scratch.path("pack")});
        ASSERT_EQ(extracted.status, 0) << extracted.err;
        Outcome built = runPack({"build", scratch.path("pack"), scratch.path(module)});
        ASSERT_EQ(built.status, 0) << built.err;
        auto original = moduleResources(shipped(module));
        ASSERT_FALSE(original.empty());
        EXPECT_EQ(moduleResources(scratch.path(module)), original);
        Outcome checked = runPack({"check", scratch.path(module)});
        EXPECT_EQ(checked.status, 0) << checked.err;
        // The same folder always gives the same module: the link time stamp is
        // SOURCE_DATE_EPOCH, or 0, never the clock.
        ASSERT_EQ(runPack({"build", scratch.path("pack"), scratch.path("again.dll")}).status, 0);
        std::vector<uint8_t> bytes = readBytes(scratch.path(module));
        EXPECT_EQ(readBytes(scratch.path("again.dll")), bytes);
        ASSERT_GT(bytes.size(), 0x40u);
        auto le32 = [&](size_t at) {
            return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                   uint32_t(bytes[at + 3]) << 24;
        };
        const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
        EXPECT_EQ(le32(le32(0x3C) + 8), epoch ? uint32_t(std::stoul(epoch)) : 0u);
    }
}

// Ordinary files under the resource names, and a manifest that says which is which.
TEST(PackRoundTrip, ExtractWritesPicturesSoundsTuneAndAManifest)
{
    Scratch scratch;
    ASSERT_EQ(runPack({"extract", shipped("Diradedi.dll"), scratch.path()}).status, 0);
    EXPECT_EQ(readText(scratch.path("manifest.txt")).substr(readText(scratch.path("manifest.txt")).find("module")),
              "module Diradedi.dll\n"
              "BITMAP ABOUTPOOL ABOUTPOOL.png\n"
              "BITMAP SPLASHPOOL SPLASHPOOL.png\n"
              "WAV BAA BAA.wav\n"
              "WAV BLIP BLIP.wav\n"
              "WAV CRASH CRASH.wav\n"
              "WAV GLOW GLOW.wav\n"
              "WAV SWOOSH SWOOSH.wav\n"
              "MIDI THEME THEME.mid\n");
    Png about = readPng(scratch.path("ABOUTPOOL.png"));
    EXPECT_GE(about.width, 625);
    EXPECT_GE(about.height, 1500);
    auto resources = moduleResources(shipped("Diradedi.dll"));
    EXPECT_EQ(readBytes(scratch.path("GLOW.wav")), resources["WAV GLOW"]);
    EXPECT_EQ(readBytes(scratch.path("THEME.mid")), resources["MIDI THEME"]);
}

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
    EXPECT_NE(garbage.err.find(": module: not a PE32 resource module the game loads\n"), std::string::npos)
        << garbage.err;
    std::filesystem::copy_file(shipped("Radido.dll"), scratch.path("Other.dll"));
    Outcome other = runPack({"check", scratch.path("Other.dll")});
    EXPECT_EQ(other.status, 1);
    EXPECT_NE(other.err.find("Other.dll: module name: the game loads only Diradedi.dll and Radido.dll\n"),
              std::string::npos)
        << other.err;
    Outcome usage = runPack({"check"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.err.rfind("usage: woolblast-pack ", 0), 0u) << usage.err;
}

// A picture with a palette file is packed at 8 bits with exactly those
// colours, comes out again with its palette, and packs again the same.
TEST(PackRoundTrip, APaletteBitmapKeepsItsColourTable)
{
    Scratch scratch;
    ASSERT_EQ(runPack({"extract", shipped("Radido.dll"), scratch.path("pack")}).status, 0);
    Png note{3, 2, {0x102030, 0x0000FF, 0x405060, 0x405060, 0x102030, 0x0000FF}};
    writePng(note, scratch.path("pack/NOTE.png"));
    writeText(scratch.path("pack/NOTE.pal"), "JASC-PAL\n0100\n4\n0 0 255\n16 32 48\n64 80 96\n1 2 3\n");
    writeText(scratch.path("pack/manifest.txt"),
              readText(scratch.path("pack/manifest.txt")) + "BITMAP NOTE NOTE.png\nPALETTE NOTE NOTE.pal\n");
    Outcome built = runPack({"build", scratch.path("pack"), scratch.path("Radido.dll")});
    ASSERT_EQ(built.status, 0) << built.err;
    std::vector<uint8_t> dib = moduleResources(scratch.path("Radido.dll"))["BITMAP NOTE"];
    ASSERT_EQ(dib.size(), 40u + 4 * 4 + 2 * 4);
    EXPECT_EQ(dib[14], 8) << "bits per pixel";
    EXPECT_EQ(dib[32], 4) << "colours used";
    // The table (blue, green, red, 0), then the rows bottom-up, each padded to 4 bytes.
    std::vector<uint8_t> table(dib.begin() + 40, dib.begin() + 56), rows(dib.begin() + 56, dib.end());
    EXPECT_EQ(table, (std::vector<uint8_t>{255, 0, 0, 0, 48, 32, 16, 0, 96, 80, 64, 0, 3, 2, 1, 0}));
    EXPECT_EQ(rows, (std::vector<uint8_t>{2, 1, 0, 0, 1, 0, 2, 0}));

    ASSERT_EQ(runPack({"extract", scratch.path("Radido.dll"), scratch.path("again")}).status, 0);
    EXPECT_NE(readText(scratch.path("again/manifest.txt")).find("PALETTE NOTE NOTE.pal\n"), std::string::npos);
    ASSERT_EQ(runPack({"build", scratch.path("again"), scratch.path("Again.dll")}).status, 0);
    EXPECT_EQ(moduleResources(scratch.path("Again.dll")), moduleResources(scratch.path("Radido.dll")));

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
    auto at = std::search(module.begin(), module.end(), rifle.begin(), rifle.begin() + 64);
    ASSERT_NE(at, module.end());
    at[34] = 24; // wBitsPerSample of the "fmt " chunk right after the RIFF header
    writeBytes(scratch.path("Radido.dll"), module);
    Outcome checked = runPack({"check", scratch.path("Radido.dll")});
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.err.find("Radido.dll WAV RIFLE: WAV format: PCM, 24 bits, 1 channel, 44100 Hz"),
              std::string::npos)
        << checked.err;
}
