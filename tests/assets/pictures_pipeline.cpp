// The art pipeline is reproducible: drawing everything again gives the very
// same files as the build made.
#include "assets/pictures_readers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the art program a second time into a fresh temporary folder and compares a chosen set of
// its files byte for byte with the copies under assets/. The order matters: make the folder, start
// the child, wait for it to exit, compare, and only then delete the folder.
extern char** environ;

using namespace pictures_check;

TEST(ArtPipeline, DrawingAgainGivesTheSameFiles)
{
    char pattern[] = "/tmp/woolblast-art-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string folder = pattern;
    std::string program = "./woolblast_art";
    std::vector<char*> argv = {program.data(), folder.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Descriptor 2 is the child's standard error, so its messages are dropped while its standard
    // output stays shared with the test.
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child;
    ASSERT_EQ(posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const char* files[] = {"GAMEPOOL.bmp", "SPLASHPOOL.bmp",         "ABOUTPOOL.bmp",          "woolblast.ico",
                           "gunsight.cur", "icons/woolblast-16.png", "icons/woolblast-256.png"};
    for (const char* f : files) {
        std::vector<uint8_t> again = readBytes(folder + "/" + f), built = readBytes(std::string("assets/") + f);
        // Two missing files both read as empty and would compare equal, so emptiness is checked
        // separately.
        EXPECT_FALSE(built.empty()) << f;
        EXPECT_TRUE(again == built) << f;
    }
    std::filesystem::remove_all(folder);
}
