// Files through CreateFileA and the 16-bit calls: what is read at the end,
// what creating does to existing files and links, and refused requests.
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

// The terminating zero is left off, so expected contents are exactly the visible characters.
std::vector<uint8_t> bytesOf(const char* text)
{
    return std::vector<uint8_t>(text, text + std::strlen(text));
}

// Never creates anything: a missing file gives INVALID_HANDLE_VALUE. A handle that is returned
// belongs to the caller, who has to close it.
HANDLE openForReading(const std::string& path)
{
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
}

// Opens for reading and writing, shares with nobody and does not ask for write-through; what
// happens to an existing file depends on `creation` alone.
HANDLE create(const std::string& path, DWORD creation)
{
    return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// A short write counts as a failure too. Failures are recorded without ending the calling test.
void writeText(HANDLE file, const char* text)
{
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, text, DWORD(std::strlen(text)), &written, nullptr));
    EXPECT_EQ(written, std::strlen(text));
}

// The open(2) flags of the one descriptor of this process open on `path`.
int descriptorFlags(const std::string& path)
{
    // The entries are links from descriptor numbers to what they are open on, given as absolute,
    // resolved paths, so `path` has to be written the same way to match. The fdinfo file of the
    // same number then holds the flags.
    for (const auto& link : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With an error code given, an unreadable entry yields an empty path, which matches no
        // file, instead of throwing.
        std::error_code ignored;
        if (std::filesystem::read_symlink(link.path(), ignored) == path) {
            std::ifstream info("/proc/self/fdinfo/" + link.path().filename().string());
            std::string key;
            while (info >> key) {
                if (key == "flags:") {
                    std::string octal;
                    info >> octal;
                    // The kernel prints the flags in octal, hence base 8: the text 010002 becomes
                    // 4098.
                    return int(std::stoul(octal, nullptr, 8));
                }
            }
        }
    }
    return -1;
}

} // namespace

TEST(Files, ReadingAtTheEndReportsWhatWasThere)
{
    ScratchFolder folder;
    writeBytes(folder.file("ten"), bytesOf("0123456789"));
    HANDLE file = openForReading(folder.file("ten"));
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[32] = {};
    // Starts at a count that no read in this test gives, so a call that leaves it untouched shows
    // up.
    DWORD read = 99;
    EXPECT_TRUE(ReadFile(file, buffer, 4, &read, nullptr));
    EXPECT_EQ(read, 4u);
    // Asks for 32 bytes when 6 of the 10 are left: the call still succeeds, and only the count
    // tells that it came up short.
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    // At the very end a read succeeds with a count of zero; reaching the end is not an error.
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 0u);

    // Cleared so that the code checked next can only come from the refused write.
    SetLastError(0);
    EXPECT_FALSE(WriteFile(file, "x", 1, &read, nullptr)) << "opened for reading only";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(CloseHandle(file));
    // The handle is dead after the first close, so closing again and reading must both be refused.
    // Nothing may be opened in between, or the same handle value could be in use again.
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(ReadFile(file, buffer, 1, &read, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST(Files, CreateAlwaysTruncatesAndWriteThroughSyncs)
{
    ScratchFolder folder;
    std::string path = folder.file("settings");
    // The old content is longer than the five bytes written later, so any part of it that survived
    // would show in the final comparison.
    writeBytes(path, std::vector<uint8_t>(100, 'x'));
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The file is emptied by the opening itself, before anything has been written.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    // FILE_FLAG_WRITE_THROUGH is visible as O_DSYNC on the descriptor. This has to be looked up
    // while the handle is open, since closing it removes the entry under /proc.
    EXPECT_NE(descriptorFlags(path) & O_DSYNC, 0);
    writeText(file, "short");
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(readBytes(path), bytesOf("short"));

    // The counterpart: without the write-through flag the descriptor must not carry O_DSYNC, which
    // shows that the flag is what brings it.
    HANDLE plain = create(folder.file("plain"), CREATE_ALWAYS);
    ASSERT_NE(plain, INVALID_HANDLE_VALUE);
    EXPECT_EQ(descriptorFlags(folder.file("plain")) & O_DSYNC, 0);
    EXPECT_TRUE(CloseHandle(plain));
}

TEST(Files, CreateNewRefusesAnExistingFileOrLink)
{
    ScratchFolder folder;
    std::string target = folder.file("target");
    writeBytes(target, bytesOf("precious"));
    std::filesystem::create_symlink(target, folder.file("link"));
    // Creating through this link would bring "absent" into being; the check after the loop makes
    // sure that it does not.
    std::filesystem::create_symlink(folder.file("absent"), folder.file("dangling"));
    // The name itself is what counts: a link is in the way whether or not it leads anywhere, and
    // all three cases give the same error.
    for (const char* name : {"target", "link", "dangling"}) {
        SCOPED_TRACE(name);
        SetLastError(0);
        EXPECT_EQ(create(folder.file(name), CREATE_NEW), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
    }
    EXPECT_EQ(readBytes(target), bytesOf("precious"));
    EXPECT_FALSE(std::filesystem::exists(folder.file("absent")));

    HANDLE file = create(folder.file("fresh"), CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    writeText(file, "tune");
    EXPECT_TRUE(CloseHandle(file));
    struct stat info;
    ASSERT_EQ(stat(folder.file("fresh").c_str(), &info), 0);
    // The mask strips the file type and keeps the permissions: a new file can be read and written
    // by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(readBytes(folder.file("fresh")), bytesOf("tune"));
}

TEST(Files, WhatCannotBeOpenedAsAFile)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder.file("folder"));
    ASSERT_EQ(mkfifo(folder.file("pipe").c_str(), 0600), 0);
    writeBytes(folder.file("file"), bytesOf("x"));
    struct Case {
        std::string path;
        DWORD access;
        DWORD creation;
        HANDLE templateFile;
        DWORD error;
    };
    // A missing last part is ERROR_FILE_NOT_FOUND, but a missing folder, or a file used as one, is
    // ERROR_PATH_NOT_FOUND, even when creating. Folders and pipes exist but are not files to open.
    // The last four rows name a file that does exist, so it is the creation mode, the access or
    // the template handle that is refused.
    const Case cases[] = {
        {folder.file("missing"), GENERIC_READ, OPEN_EXISTING, nullptr, ERROR_FILE_NOT_FOUND},
        {folder.file("missing/inner"), GENERIC_READ, CREATE_ALWAYS, nullptr, ERROR_PATH_NOT_FOUND},
        {folder.file("missing/inner"), GENERIC_READ, OPEN_EXISTING, nullptr, ERROR_PATH_NOT_FOUND},
        {folder.file("file/inner"), GENERIC_READ, OPEN_EXISTING, nullptr, ERROR_PATH_NOT_FOUND},
        {folder.file("folder"), GENERIC_READ, OPEN_EXISTING, nullptr, ERROR_ACCESS_DENIED},
        {folder.file("folder"), GENERIC_WRITE, CREATE_ALWAYS, nullptr, ERROR_ACCESS_DENIED},
        {folder.file("pipe"), GENERIC_READ, OPEN_EXISTING, nullptr, ERROR_ACCESS_DENIED},
        {folder.file("file"), GENERIC_READ, 0, nullptr, ERROR_INVALID_PARAMETER},
        {folder.file("file"), GENERIC_READ, TRUNCATE_EXISTING, nullptr, ERROR_INVALID_PARAMETER},
        {folder.file("file"), 0x10000000u, OPEN_EXISTING, nullptr, ERROR_INVALID_PARAMETER},
        {folder.file("file"), GENERIC_READ, OPEN_EXISTING, INVALID_HANDLE_VALUE, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SetLastError(0);
        EXPECT_EQ(CreateFileA(c.path.c_str(), c.access, 0, nullptr, c.creation, 0, c.templateFile),
                  INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    // Arms a failure for one call: the next open fails although the file is there, and the one
    // after it works again.
    wb::injectFault("CreateFileA", 0, 1);
    EXPECT_EQ(openForReading(folder.file("file")), INVALID_HANDLE_VALUE);
    HANDLE file = openForReading(folder.file("file"));
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(file));
}

// A close that fails reports it, and still lets go of the handle and its
// descriptor: nothing stays open, nothing leaks.
TEST(Files, AFailingCloseStillReleasesTheHandle)
{
    ScratchFolder folder;
    writeBytes(folder.file("file"), bytesOf("x"));
    HANDLE file = openForReading(folder.file("file"));
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // open hands out the lowest free number, so this probe lands above the file's descriptor and
    // is freed at once. If the file has 5, the probe gets 6; once the file's descriptor is
    // released, the open at the end gets 5, which is less than 6. A leaked descriptor would give 6
    // again.
    const int descriptor = open("/dev/null", O_RDONLY);
    close(descriptor);
    // Armed after the file is open, so that it hits the first CloseHandle below and not the
    // second.
    wb::injectFault("CloseHandle", 0, 1);
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_NE(GetLastError(), DWORD(ERROR_SUCCESS));
    // The second refusal has a different cause from the first: the handle is no longer known at
    // all.
    EXPECT_FALSE(CloseHandle(file)) << "already let go";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    const int next = open("/dev/null", O_RDONLY);
    EXPECT_LT(next, descriptor) << "the file's descriptor is still open";
    close(next);
}

TEST(Files, DeleteFileRemovesFilesOnly)
{
    ScratchFolder folder;
    writeBytes(folder.file("doomed"), bytesOf("x"));
    std::filesystem::create_directory(folder.file("folder"));
    EXPECT_TRUE(DeleteFileA(folder.file("doomed").c_str()));
    EXPECT_FALSE(std::filesystem::exists(folder.file("doomed")));
    // The same name again: once the file is gone, deleting it is an error and not a silent
    // success.
    EXPECT_FALSE(DeleteFileA(folder.file("doomed").c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    // A folder is refused even when it is empty.
    EXPECT_FALSE(DeleteFileA(folder.file("folder").c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

TEST(Files, SixteenBitCallsReadInPieces)
{
    ScratchFolder folder;
    writeBytes(folder.file("palette"), bytesOf("abcdefg"));
    HFILE file = _lopen(folder.file("palette").c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    // Zeroed and one byte longer than the seven read, so the content ends in a zero and can be
    // compared as a string.
    char buffer[8] = {};
    // Seven bytes in pieces of four come as 4, 3 and then 0 at the end. The second piece goes in
    // behind the first, and the empty read leaves the buffer as it was, so the whole text can be
    // checked afterwards.
    EXPECT_EQ(_lread(file, buffer, 4), 4u);
    EXPECT_EQ(_lread(file, buffer + 4, 4), 3u);
    EXPECT_EQ(_lread(file, buffer, 4), 0u);
    EXPECT_EQ(std::string(buffer), "abcdefg");
    EXPECT_EQ(_lclose(file), 0);

    EXPECT_EQ(_lopen(folder.file("missing").c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(_lopen(folder.path().c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    // A failed read returns HFILE_ERROR as an unsigned count, which keeps it apart from the 0 that
    // means the end of the file.
    EXPECT_EQ(_lread(HFILE_ERROR, buffer, 1), UINT(HFILE_ERROR));
}

TEST(Strings, LengthOfNullIsZero)
{
    EXPECT_EQ(lstrlenA("Woolblast"), 9);
    EXPECT_EQ(lstrlenA(""), 0);
    // Null is measured like an empty string instead of being followed.
    EXPECT_EQ(lstrlenA(nullptr), 0);
}
