// Files on Linux: write-through as a descriptor flag, links and pipes, the
// mode of a new file, and closes and opens the layer is made to fail.
#include "file_handles.h"
#include "kernel_helpers.h"

#include "faults.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace kerneltest;

namespace {

// The open(2) flags of the one descriptor of this process open on `path`.
int descriptorFlags(const std::string& path)
{
    // Entries in /proc/self/fd are links named by descriptor number, and a link to an open file
    // reads as that file's absolute path. The match is on the exact text, so `path` has to be
    // spelled as the kernel reports it, and the file must still be open when this is called.
    for (const auto& link : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        // Taking an error code keeps a link that cannot be read from throwing; it then yields an
        // empty path, which matches no file asked for.
        if (std::filesystem::read_symlink(link.path(), ignored) == path) {
            std::ifstream info("/proc/self/fdinfo/" + link.path().filename().string());
            std::string key;
            while (info >> key) {
                if (key == "flags:") {
                    std::string octal;
                    info >> octal;
                    // The kernel prints these flags in octal, hence base 8: "0100001" becomes
                    // 32769, while a decimal reading would give quite different bits.
                    return int(std::stoul(octal, nullptr, 8));
                }
            }
        }
    }
    return -1;
}

} // namespace

TEST(LinuxFiles, WriteThroughSyncsEachWrite)
{
    ScratchFolder folder;
    HANDLE synced = CreateFileA(folder.file("settings").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    ASSERT_NE(synced, INVALID_HANDLE_VALUE);
    // This has to come before CloseHandle, because the lookup goes through the descriptors that
    // are open now.
    EXPECT_NE(descriptorFlags(folder.file("settings")) & O_DSYNC, 0);
    EXPECT_TRUE(CloseHandle(synced));
    // The counterpart without write-through: it shows that the bit checked above comes from the
    // flag and is not set on ordinary opens.
    HANDLE plain = create(folder.file("plain"), CREATE_ALWAYS);
    ASSERT_NE(plain, INVALID_HANDLE_VALUE);
    EXPECT_EQ(descriptorFlags(folder.file("plain")) & O_DSYNC, 0);
    EXPECT_TRUE(CloseHandle(plain));
}

TEST(LinuxFiles, CreateNewRefusesLinksAndMakesPrivateFiles)
{
    ScratchFolder folder;
    std::string target = folder.file("target");
    writeBytes(target, bytesOf("precious"));
    // One link leads to a real file and the other to nothing. A check that followed the dangling
    // link would find no file there and go on to create "absent", so the link itself must count as
    // existing.
    std::filesystem::create_symlink(target, folder.file("link"));
    std::filesystem::create_symlink(folder.file("absent"), folder.file("dangling"));
    for (const char* name : {"link", "dangling"}) {
        SCOPED_TRACE(name);
        // Clearing the code on each round makes sure the value read below was set by this call and
        // not left from the round before.
        SetLastError(0);
        EXPECT_EQ(create(folder.file(name), CREATE_NEW), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
    }
    EXPECT_EQ(readBytes(target), bytesOf("precious"));
    EXPECT_FALSE(std::filesystem::exists(folder.file("absent")));
    HANDLE file = create(folder.file("fresh"), CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(file));
    struct stat info;
    ASSERT_EQ(stat(folder.file("fresh").c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions. Asking for 0666 under a umask
    // of 022 would leave 0644, so 0600 shows that the file is for its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(LinuxFiles, APipeIsNoFileAndOpensFailWhenMadeTo)
{
    ScratchFolder folder;
    // Opening a pipe for reading normally waits until somebody opens it for writing. Nobody does
    // here, so the call must refuse the pipe without waiting, or the test would hang.
    ASSERT_EQ(mkfifo(folder.file("pipe").c_str(), 0600), 0);
    SetLastError(0);
    EXPECT_EQ(openForReading(folder.file("pipe")), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    writeBytes(folder.file("file"), bytesOf("x"));
    // As used here, the fault hits the next CreateFileA and is then spent: the same open fails
    // once and succeeds on the second try.
    wb::injectFault("CreateFileA", 0, 1);
    EXPECT_EQ(openForReading(folder.file("file")), INVALID_HANDLE_VALUE);
    HANDLE file = openForReading(folder.file("file"));
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(file));
}


// A close that fails reports it, and still lets go of the handle and its
// descriptor: nothing stays open, nothing leaks.
TEST(LinuxFiles, AFailingCloseStillReleasesTheHandle)
{
    ScratchFolder folder;
    writeBytes(folder.file("file"), bytesOf("x"));
    HANDLE file = openForReading(folder.file("file"));
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // open returns the lowest free number, so this probe learns which number comes next while the
    // file still holds its own. If the file has 3, the probe gets 4 and gives it back at once.
    const int descriptor = open("/dev/null", O_RDONLY);
    close(descriptor);
    wb::injectFault("CloseHandle", 0, 1);
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_NE(GetLastError(), DWORD(ERROR_SUCCESS));
    // The injected fault is used up by now, so this failure comes from the handle no longer being
    // known.
    EXPECT_FALSE(CloseHandle(file)) << "already let go";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    // With the file's descriptor released, the lowest free number is below the probe's: 3 against
    // 4 in the example. A leaked descriptor would make this 4 again.
    const int next = open("/dev/null", O_RDONLY);
    EXPECT_LT(next, descriptor) << "the file's descriptor is still open";
    close(next);
}
