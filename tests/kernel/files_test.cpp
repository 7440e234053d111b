// Files through CreateFileA and the 16-bit calls: what is read at the end,
// what creating does to existing files, and refused requests.
#include "file_handles.h"
#include "kernel_helpers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <filesystem>

using namespace kerneltest;

namespace {

void writeText(HANDLE file, const char* text)
{
    // The count starts at zero and is compared with the full length, so a short write is noticed
    // as well as a failed one. The text's terminating zero is not written.
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, text, DWORD(std::strlen(text)), &written, nullptr));
    EXPECT_EQ(written, std::strlen(text));
}

} // namespace

TEST(Files, ReadingAtTheEndReportsWhatWasThere)
{
    ScratchFolder folder;
    writeBytes(folder.file("ten"), bytesOf("0123456789"));
    HANDLE file = openForReading(folder.file("ten"));
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[32] = {};
    // A starting value that no read here can produce shows that the calls really store their
    // count.
    DWORD read = 99;
    EXPECT_TRUE(ReadFile(file, buffer, 4, &read, nullptr));
    EXPECT_EQ(read, 4u);
    // Asking for 32 bytes with 6 left succeeds with a count of 6 (10 in the file less the 4
    // already read). The data lands at the start of the buffer again, over the first four bytes.
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    // The end of a file is a success with a count of zero, not an error. Callers that loop until
    // nothing is read depend on this.
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 0u);

    SetLastError(0);
    EXPECT_FALSE(WriteFile(file, "x", 1, &read, nullptr)) << "opened for reading only";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(CloseHandle(file));
    // A closed handle must be refused by later calls, both another close and a read, with the same
    // error.
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(ReadFile(file, buffer, 1, &read, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST(Files, CreateAlwaysTruncates)
{
    ScratchFolder folder;
    std::string path = folder.file("settings");
    // The old content is much longer than the new text. Without truncation, writing "short" would
    // leave 95 of the 100 old bytes behind it.
    writeBytes(path, std::vector<uint8_t>(100, 'x'));
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Checked before anything is written, so it is the open itself that empties the file, not the
    // write or the close.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    writeText(file, "short");
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(readBytes(path), bytesOf("short"));
}

TEST(Files, CreateNewRefusesAnExistingFile)
{
    ScratchFolder folder;
    std::string target = folder.file("target");
    writeBytes(target, bytesOf("precious"));
    SetLastError(0);
    EXPECT_EQ(create(target, CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
    // The refusal must come without side effects: an open that truncated first and failed
    // afterwards would lose this content.
    EXPECT_EQ(readBytes(target), bytesOf("precious"));

    HANDLE file = create(folder.file("fresh"), CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    writeText(file, "tune");
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(readBytes(folder.file("fresh")), bytesOf("tune"));
}

TEST(Files, WhatCannotBeOpenedAsAFile)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder.file("folder"));
    writeBytes(folder.file("file"), bytesOf("x"));
    // One refused request: the arguments that vary between the calls, and the error code expected
    // from them.
    struct Case {
        std::string path;
        DWORD access;
        DWORD creation;
        HANDLE templateFile;
        DWORD error;
    };
    // A missing last part gives "file not found", but a missing parent gives "path not found",
    // even when the request would create the file; a plain file used as a parent counts as a
    // missing path too. The rows with ERROR_INVALID_PARAMETER use an existing file, so the
    // arguments are what is refused: a creation value of 0, truncating without write access, an
    // access value with neither the read nor the write bit, and a template handle that is not
    // null.
    const Case cases[] = {
        {folder.file("missing"), GENERIC_READ, OPEN_EXISTING, nullptr, ERROR_FILE_NOT_FOUND},
        {folder.file("missing/inner"), GENERIC_READ, CREATE_ALWAYS, nullptr, ERROR_PATH_NOT_FOUND},
        {folder.file("missing/inner"), GENERIC_READ, OPEN_EXISTING, nullptr, ERROR_PATH_NOT_FOUND},
        {folder.file("file/inner"), GENERIC_READ, OPEN_EXISTING, nullptr, ERROR_PATH_NOT_FOUND},
        {folder.file("folder"), GENERIC_READ, OPEN_EXISTING, nullptr, ERROR_ACCESS_DENIED},
        {folder.file("folder"), GENERIC_WRITE, CREATE_ALWAYS, nullptr, ERROR_ACCESS_DENIED},
        {folder.file("file"), GENERIC_READ, 0, nullptr, ERROR_INVALID_PARAMETER},
        {folder.file("file"), GENERIC_READ, TRUNCATE_EXISTING, nullptr, ERROR_INVALID_PARAMETER},
        {folder.file("file"), 0x10000000u, OPEN_EXISTING, nullptr, ERROR_INVALID_PARAMETER},
        {folder.file("file"), GENERIC_READ, OPEN_EXISTING, INVALID_HANDLE_VALUE, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " access " << std::hex << c.access << " creation " << c.creation);
        SetLastError(0);
        HANDLE file = CreateFileA(c.path.c_str(), c.access, 0, nullptr, c.creation, 0, c.templateFile);
        // The error is compared first, before the cleanup below can make another call that changes
        // it.
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(file, INVALID_HANDLE_VALUE);
        // Should a request open after all, its handle is closed so that it does not stay open
        // through the remaining cases.
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
}

TEST(Files, DeleteFileRemovesFilesOnly)
{
    ScratchFolder folder;
    writeBytes(folder.file("doomed"), bytesOf("x"));
    std::filesystem::create_directory(folder.file("folder"));
    EXPECT_TRUE(DeleteFileA(folder.file("doomed").c_str()));
    EXPECT_FALSE(std::filesystem::exists(folder.file("doomed")));
    // The second delete finds nothing, which shows that the first one took effect at once.
    EXPECT_FALSE(DeleteFileA(folder.file("doomed").c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    // The folder is empty on purpose: a general remove call would delete an empty folder, so this
    // catches a DeleteFileA that does not tell the two apart.
    EXPECT_FALSE(DeleteFileA(folder.file("folder").c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

TEST(Files, SixteenBitCallsReadInPieces)
{
    ScratchFolder folder;
    writeBytes(folder.file("palette"), bytesOf("abcdefg"));
    HFILE file = _lopen(folder.file("palette").c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    // Eight zeroed bytes for seven of text: the last one stays zero and ends the string compared
    // below.
    char buffer[8] = {};
    EXPECT_EQ(_lread(file, buffer, 4), 4u);
    // The file position carries over between calls, so this asks for 4 bytes and gets the 3 that
    // are left of 7.
    EXPECT_EQ(_lread(file, buffer + 4, 4), 3u);
    // Reading at the end returns 0 and must leave the buffer alone, since the text at its start is
    // compared next.
    EXPECT_EQ(_lread(file, buffer, 4), 0u);
    EXPECT_EQ(std::string(buffer), "abcdefg");
    EXPECT_EQ(_lclose(file), 0);

    EXPECT_EQ(_lopen(folder.file("missing").c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(_lopen(folder.path().c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    // _lread returns an unsigned count, so its failure value is HFILE_ERROR converted to UINT.
    // That keeps a failure apart from the 0 returned at the end of a file.
    EXPECT_EQ(_lread(HFILE_ERROR, buffer, 1), UINT(HFILE_ERROR));
}

// Unlike strlen, for which a null pointer is undefined behaviour, lstrlenA accepts null and counts
// it as an empty text.
TEST(Strings, LengthOfNullIsZero)
{
    EXPECT_EQ(lstrlenA("Woolblast"), 9);
    EXPECT_EQ(lstrlenA(""), 0);
    EXPECT_EQ(lstrlenA(nullptr), 0);
}
