// Both resource modules as the game and standard tools see them: the pools
// through the game's own loader path, every resource through llvm-readobj.
#include "assets/pictures_readers.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace pictures_check;

namespace {

// Runs a program found on the PATH and returns what it wrote to standard
// output, or nothing if it could not run or failed.
std::optional<std::string> runAndCapture(std::vector<std::string> args)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child;
    int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string out;
    char buffer[4096];
    ssize_t got;
    while (spawned == 0 && (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, size_t(got));
    close(pipeEnds[0]);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

// "TYPE NAME" for every resource llvm-readobj lists.
std::set<std::string> listedResources(const std::string& module)
{
    std::optional<std::string> out = runAndCapture({"llvm-readobj", "--coff-resources", module});
    if (!out)
        out = runAndCapture({"llvm-readobj-14", "--coff-resources", module});
    std::set<std::string> found;
    if (!out)
        return found;
    std::istringstream lines(*out);
    std::string line, type;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key, value;
        words >> key >> value;
        if (key == "Type:")
            type = value;
        if (key == "Name:" && !type.empty())
            found.insert(type + " " + value);
    }
    return found;
}

} // namespace

TEST(ResourceModules, LlvmReadobjListsEveryResourceOfBothModules)
{
    struct Case {
        const char* module;
        std::vector<std::string> resources;
    };
    const Case cases[] = {
        {"Diradedi.dll",
         {"BITMAP SPLASHPOOL", "BITMAP ABOUTPOOL", "WAV BLIP", "WAV GLOW", "WAV BAA", "WAV SWOOSH", "WAV CRASH",
          "MIDI THEME"}},
        {"Radido.dll",
         {"BITMAP GAMEPOOL", "WAV GUNSHOT", "WAV BAA", "WAV BAA2", "WAV BAA3", "WAV LAUGH", "WAV BOING", "WAV DING",
          "WAV TINK", "WAV RIFLE", "WAV RAILGUN", "WAV ROCKET", "WAV CHANGE", "MIDI TURKEY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        std::set<std::string> listed = listedResources(c.module);
        ASSERT_FALSE(listed.empty()) << "llvm-readobj could not read the module";
        for (const std::string& r : c.resources)
            EXPECT_TRUE(listed.contains(r)) << r;
    }
}

// The bitmap resource the game loads by name is the picture the pipeline
// drew, at the size the screens need, and the game's loader reads it.
TEST(ResourceModules, EachPoolLoadsByNameFromItsModuleAsTheDrawnPicture)
{
    struct Case {
        const char *module, *pool;
        int minWidth, minHeight;
    };
    const Case cases[] = {{"Radido.dll", "GAMEPOOL", 640, 1146},
                          {"Diradedi.dll", "SPLASHPOOL", 636, 875},
                          {"Diradedi.dll", "ABOUTPOOL", 625, 1500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pool);
        HMODULE module = LoadLibraryA(c.module);
        ASSERT_NE(module, nullptr);
        HRSRC found = FindResourceA(module, c.pool, RT_BITMAP);
        ASSERT_NE(found, nullptr);
        const uint8_t* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
        ASSERT_NE(data, nullptr);
        std::vector<uint8_t> bytes(data, data + SizeofResource(module, found));
        std::optional<Picture> inModule = readDib(bytes, 0);
        std::optional<Picture> drawn = readBmp(std::string("assets/") + c.pool + ".bmp");
        ASSERT_TRUE(inModule && drawn);
        EXPECT_GE(inModule->width, c.minWidth);
        EXPECT_GE(inModule->height, c.minHeight);
        EXPECT_TRUE(inModule->pixels == drawn->pixels);
        // And the way the game loads it: a DIB section of the picture's size.
        HANDLE bitmap = LoadImageA(module, c.pool, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        ASSERT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
        EXPECT_EQ(info.bmWidth, drawn->width);
        EXPECT_EQ(std::abs(info.bmHeight), drawn->height);
        EXPECT_NE(info.bmBits, nullptr);
        DeleteObject(bitmap);
        FreeLibrary(module);
    }
}
