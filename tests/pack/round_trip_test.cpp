// The shipped modules taken apart and packed again: the same resources byte
// for byte, every file a player would edit, and the checks passed.
#include "pack_tool.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(runPack({"check"}).status, 2);
}
