// The temporary folder on Linux: taken from $TMPDIR, names made private and
// safe from planted links, and made files removed on the ways out.
#include "kernel/temp_files.h"
#include "kernel_helpers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

using namespace kerneltest;

namespace {

// Sets or clears $TMPDIR for the life of the object.
class TemporaryFolderVariable {
  public:
    explicit TemporaryFolderVariable(const char* value)
    {
        if (const char* old = std::getenv("TMPDIR"))
            previous_ = old;
        if (value)
            setenv("TMPDIR", value, 1);
        else
            unsetenv("TMPDIR");
    }
    ~TemporaryFolderVariable()
    {
        if (previous_)
            setenv("TMPDIR", previous_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

  private:
    std::optional<std::string> previous_;
};

} // namespace

TEST(LinuxTempFiles, PickedNamesArePrivateRegularFiles)
{
    ScratchFolder folder;
    char name[MAX_PATH];
    ASSERT_NE(GetTempFileNameA(folder.path().c_str(), "~is", 0, name), 0u);
    struct stat info;
    ASSERT_EQ(lstat(name, &info), 0) << name;
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    SetLastError(0);
    EXPECT_EQ(GetTempFileNameA(nullptr, "~is", 0, name), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}


TEST(LinuxTempFiles, TempPathFromTheEnvironmentWithATrailingSlash)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/var/scratch", "/var/scratch/"},
        {"/var/scratch/", "/var/scratch/"},
        {"", "/tmp/"},
        {nullptr, "/tmp/"},
    };
    for (const auto& [variable, expected] : cases) {
        SCOPED_TRACE(variable ? variable : "(unset)");
        TemporaryFolderVariable set(variable);
        char buffer[MAX_PATH] = {};
        EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), std::strlen(expected));
        EXPECT_STREQ(buffer, expected);
    }
    TemporaryFolderVariable set("/var/scratch");
    char small[5] = "keep";
    EXPECT_EQ(GetTempPathA(sizeof small, small), 14u) << "the size it needs, with the terminator";
    EXPECT_STREQ(small, "keep");
}

TEST(LinuxTempFiles, TakenNamesAndPlantedLinksAreSkipped)
{
    ScratchFolder folder("/dev/shm"); // in memory: 65535 names are made here
    std::string target = folder.file("target");
    writeBytes(target, {'o', 'k'});
    // Every name but one is taken, most of them by links to someone's file.
    for (unsigned number = 1; number <= 0xFFFF; ++number) {
        if (number == 0x2BAD)
            continue;
        char name[16];
        std::snprintf(name, sizeof name, "~is%04X.TMP", number);
        std::string path = folder.file(name);
        if (number % 2)
            ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
        else
            close(open(path.c_str(), O_CREAT | O_WRONLY, 0600));
    }
    char picked[MAX_PATH];
    EXPECT_EQ(GetTempFileNameA(folder.path().c_str(), "~is", 0, picked), 0x2BADu);
    EXPECT_EQ(std::string(picked), folder.file("~is2BAD.TMP"));
    EXPECT_EQ(readBytes(target), (std::vector<uint8_t>{'o', 'k'}));
    SetLastError(0);
    EXPECT_EQ(GetTempFileNameA(folder.path().c_str(), "~is", 0, picked), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
}

// Every file made is remembered until deleted, for the ways out that skip
// the game's shut-down: those still there go with removeTemporaryFiles, or
// with a program that calls exit(). A deleted name is forgotten, and a name
// only formed is the program's once it has created that file itself.
TEST(LinuxTempFiles, MadeFilesGoOnTheWaysOutThatSkipTheShutDown)
{
    namespace fs = std::filesystem;
    wb::removeTemporaryFiles();
    ScratchFolder folder;
    char kept[MAX_PATH];
    char deleted[MAX_PATH];
    char created[MAX_PATH];
    char foreign[MAX_PATH];
    ASSERT_NE(GetTempFileNameA(folder.path().c_str(), "~is", 0, kept), 0u);
    ASSERT_NE(GetTempFileNameA(folder.path().c_str(), "~is", 0, deleted), 0u);
    ASSERT_TRUE(DeleteFileA(deleted));
    // Someone else's file, under the deleted name.
    writeBytes(deleted, {'x'});
    ASSERT_NE(GetTempFileNameA(folder.path().c_str(), "~is", 0xF001, foreign), 0u);
    writeBytes(foreign, {'y'});
    ASSERT_EQ(CreateFileA(foreign, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    ASSERT_NE(GetTempFileNameA(folder.path().c_str(), "~is", 0xF002, created), 0u);
    HANDLE file = CreateFileA(created, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    wb::removeTemporaryFiles();
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_FALSE(fs::exists(created));
    EXPECT_TRUE(fs::exists(deleted));
    EXPECT_TRUE(fs::exists(foreign));
    ASSERT_TRUE(DeleteFileA(deleted));
    ASSERT_TRUE(DeleteFileA(foreign));

    EXPECT_EXIT(
        {
            char name[MAX_PATH];
            GetTempFileNameA(folder.path().c_str(), "~is", 0, name);
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_TRUE(fs::is_empty(folder.path()));
}
