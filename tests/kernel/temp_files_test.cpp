// Names in the temporary folder: how they look, that a picked name is a new
// file, and the folders refused.
#include "kernel_helpers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <regex>

using namespace kerneltest;

namespace {

// The prefix's first three letters, four hexadecimal digits and ".TMP".
bool isTempName(const std::string& name, const std::string& start)
{
    // Matched against all that follows the start, so a fifth digit or a lower-case one fails;
    // static, so it is compiled once.
    static const std::regex rest("[0-9A-F]{4}\\.TMP");
    return name.starts_with(start) && std::regex_match(name.substr(start.size()), rest);
}

} // namespace

TEST(TempFiles, PickedNameIsANewEmptyFile)
{
    ScratchFolder folder;
    char first[MAX_PATH];
    char second[MAX_PATH];
    // The prefix is longer than three letters on purpose: only "~is" may reach the name.
    UINT number = GetTempFileNameA(folder.path().c_str(), "~isLONG", 0, first);
    ASSERT_NE(number, 0u);
    ASSERT_NE(GetTempFileNameA(folder.file("").c_str(), "~is", 0, second), 0u);
    EXPECT_TRUE(isTempName(first, folder.file("~is"))) << first;
    EXPECT_TRUE(isTempName(second, folder.file("~is"))) << second;
    char expectedDigits[16];
    // The number returned must be the one in the name. A value above FFFF would print five digits
    // here and not match.
    std::snprintf(expectedDigits, sizeof expectedDigits, "%04X.TMP", number);
    EXPECT_TRUE(std::string(first).ends_with(expectedDigits));
    EXPECT_STRNE(first, second);
    for (const char* name : {first, second}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(name)) << name;
        EXPECT_EQ(std::filesystem::file_size(name), 0u) << name;
    }
}

TEST(TempFiles, GivenNumberOnlyFormsTheName)
{
    ScratchFolder folder;
    char name[MAX_PATH];
    // The name takes only the low 16 bits, so 0x5A1B2 gives A1B2, while the whole number is
    // returned.
    EXPECT_EQ(GetTempFileNameA(folder.path().c_str(), "~is", 0x5A1B2, name), 0x5A1B2u);
    EXPECT_EQ(std::string(name), folder.file("~isA1B2.TMP"));
    EXPECT_FALSE(std::filesystem::exists(name));
    // A null prefix adds no letters, and 0x2F is padded to 002F.
    EXPECT_EQ(GetTempFileNameA(folder.file("").c_str(), nullptr, 0x2F, name), 0x2Fu);
    EXPECT_EQ(std::string(name), folder.file("002F.TMP"));
}

TEST(TempFiles, BadFoldersAreRefused)
{
    ScratchFolder folder;
    char name[MAX_PATH];
    SetLastError(0);
    EXPECT_EQ(GetTempFileNameA(folder.file("missing").c_str(), "~is", 0, name), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DIRECTORY));
    // 247 characters, one more than the longest folder the Windows call documents. The number is
    // given, so no file needs making and the length alone is refused.
    std::string tooLong(MAX_PATH - 13, 'a');
    EXPECT_EQ(GetTempFileNameA(tooLong.c_str(), "~is", 1, name), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BUFFER_OVERFLOW));
}
