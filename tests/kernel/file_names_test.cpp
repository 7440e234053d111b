// Names in the file system: what is at one, renaming over one, the user's
// settings folder and making folders on the way, and the words for errors.
#include "kernel_helpers.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdlib.h>

using namespace kerneltest;

TEST(FileNames, AttributesOfWhatIsThereItself)
{
    ScratchFolder folder;
    writeBytes(folder.file("file"), bytesOf("x"));
    std::filesystem::create_directory(folder.file("folder"));
    // Link targets are relative, so they resolve within the scratch folder that holds the links.
    std::filesystem::create_symlink("file", folder.file("to-file"));
    std::filesystem::create_symlink("folder", folder.file("to-folder"));
    std::filesystem::create_symlink("nowhere", folder.file("dangling"));
    ASSERT_EQ(mkfifo(folder.file("pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("pipe", folder.file("to-pipe"));
    // A link shows as a reparse point together with the folder or device bit of what it leads to;
    // a link to a plain file, or to nothing, has the reparse bit alone. The missing name must stay
    // last, because the error checked after the loop is the one it leaves.
    const std::pair<const char*, DWORD> cases[] = {
        {"file", FILE_ATTRIBUTE_NORMAL},
        {"folder", FILE_ATTRIBUTE_DIRECTORY},
        {"pipe", FILE_ATTRIBUTE_DEVICE},
        {"/dev/null", FILE_ATTRIBUTE_DEVICE},
        {"to-file", FILE_ATTRIBUTE_REPARSE_POINT},
        {"to-folder", FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY},
        {"to-pipe", FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE},
        {"dangling", FILE_ATTRIBUTE_REPARSE_POINT},
        {"missing", INVALID_FILE_ATTRIBUTES},
    };
    // Absolute names are used as they are and the others are looked up in the scratch folder.
    for (auto [name, attributes] : cases)
        EXPECT_EQ(GetFileAttributesA(name[0] == '/' ? name : folder.file(name).c_str()), attributes) << name;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(FileNames, MoveReplacesFilesAndLinksButNothingElse)
{
    struct Case {
        const char* name;
        void (*arrange)(const ScratchFolder&); // puts something at "target"
        DWORD flags;
        DWORD error; // 0: the move succeeds
    };
    // The same existing file is tried with and without MOVEFILE_REPLACE_EXISTING. The folder and
    // the pipe are refused even with that flag.
    const Case cases[] = {
        {"nothing there", [](const ScratchFolder&) {}, 0, 0},
        {"a file, replaced", [](const ScratchFolder& f) { writeBytes(f.file("target"), bytesOf("old")); },
         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, 0},
        {"a file, kept", [](const ScratchFolder& f) { writeBytes(f.file("target"), bytesOf("old")); }, 0,
         ERROR_ALREADY_EXISTS},
        {"a link, replaced itself",
         [](const ScratchFolder& f) {
             writeBytes(f.file("notes"), bytesOf("old"));
             std::filesystem::create_symlink("notes", f.file("target"));
         },
         MOVEFILE_REPLACE_EXISTING, 0},
        {"a folder", [](const ScratchFolder& f) { std::filesystem::create_directory(f.file("target")); },
         MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
        {"a pipe", [](const ScratchFolder& f) { mkfifo(f.file("target").c_str(), 0600); }, MOVEFILE_REPLACE_EXISTING,
         ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that a target left by one does not meet the next.
        ScratchFolder folder;
        writeBytes(folder.file("new"), bytesOf("new"));
        c.arrange(folder);
        const BOOL moved = MoveFileExA(folder.file("new").c_str(), folder.file("target").c_str(), c.flags);
        EXPECT_EQ(moved, c.error == 0);
        if (c.error != 0) {
            // Read before the file system is touched again, as later calls may change the last
            // error. The source must still be there after a refusal.
            EXPECT_EQ(GetLastError(), c.error);
            EXPECT_TRUE(std::filesystem::exists(folder.file("new")));
            continue;
        }
        // The link itself has to be replaced: the target is now an ordinary file, not a link whose
        // file was overwritten.
        EXPECT_FALSE(std::filesystem::is_symlink(folder.file("target")));
        EXPECT_EQ(readBytes(folder.file("target")), bytesOf("new"));
        // Exists just in the link case. Its old content proves that the move did not write through
        // the link.
        if (std::filesystem::exists(folder.file("notes"))) {
            EXPECT_EQ(readBytes(folder.file("notes")), bytesOf("old"));
        }
    }
}

TEST(FileNames, TheSettingsFolderAndTheFoldersOnTheWay)
{
    ScratchFolder folder;
    const char* home = std::getenv("HOME");
    // Copied because the pointer from getenv may not outlive the setenv calls below.
    const std::string userHome = home ? home : "/";
    char path[MAX_PATH];
    setenv("XDG_CONFIG_HOME", folder.file("xdg").c_str(), 1);
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    // An absolute setting is returned as it stands, and the folder need not exist: nothing here
    // has made it.
    EXPECT_EQ(std::string(path), folder.file("xdg"));
    // A relative setting is ignored, so the answer falls back to .config under the home folder.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    setenv("HOME", folder.path().c_str(), 1);
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    EXPECT_EQ(std::string(path), folder.file(".config"));
    unsetenv("HOME");
    // The setting is still relative and there is no home either, so no folder can be named.
    EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), E_FAIL);
    // HOME is still unset here, yet the error is not E_FAIL: the folder code is judged before the
    // environment is consulted.
    EXPECT_EQ(SHGetFolderPathA(nullptr, 0x0005, nullptr, SHGFP_TYPE_CURRENT, path), E_INVALIDARG);
    setenv("HOME", userHome.c_str(), 1);

    const std::string deep = folder.file("a/b/c");
    // None of the three folders exists yet, so the call has to make a and b on the way to c.
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, deep.c_str(), nullptr), ERROR_SUCCESS);
    // New folders are for their owner alone, mode 0700. The mask leaves just the permission bits
    // to compare.
    EXPECT_EQ(std::filesystem::status(deep).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, deep.c_str(), nullptr), ERROR_ALREADY_EXISTS);
    writeBytes(folder.file("file"), bytesOf("x"));
    // A file in the middle of the path is a path error, while a file at its end has an error of
    // its own, different from that for an existing folder.
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, folder.file("file/d").c_str(), nullptr), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, folder.file("file").c_str(), nullptr), ERROR_FILE_EXISTS);
}

// The replacement takes the place and the permissions of an ordinary file,
// and of nothing else.
TEST(FileNames, ReplaceKeepsTheReplacedFilesPermissions)
{
    struct Case {
        const char* name;
        void (*arrange)(const ScratchFolder&); // puts something at "target"
        DWORD error;                           // 0: replaced
    };
    const Case cases[] = {
        {"a file others may read",
         [](const ScratchFolder& f) {
             writeBytes(f.file("target"), bytesOf("old"));
             // chmod sets the mode exactly, where the mode of a newly created file would depend on
             // the umask.
             chmod(f.file("target").c_str(), 0644);
         },
         0},
        {"nothing there", [](const ScratchFolder&) {}, ERROR_FILE_NOT_FOUND},
        {"a link",
         [](const ScratchFolder& f) {
             writeBytes(f.file("notes"), bytesOf("old"));
             std::filesystem::create_symlink("notes", f.file("target"));
         },
         ERROR_ACCESS_DENIED},
        {"a folder", [](const ScratchFolder& f) { std::filesystem::create_directory(f.file("target")); },
         ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        writeBytes(folder.file("new"), bytesOf("new"));
        // Made different from the target's 0644, so that the mode found afterwards tells which
        // file it came from.
        chmod(folder.file("new").c_str(), 0600);
        c.arrange(folder);
        const BOOL replaced =
            ReplaceFileA(folder.file("target").c_str(), folder.file("new").c_str(), nullptr, 0, nullptr, nullptr);
        EXPECT_EQ(replaced, c.error == 0);
        if (c.error != 0) {
            EXPECT_EQ(GetLastError(), c.error);
            EXPECT_EQ(readBytes(folder.file("new")), bytesOf("new")) << "the replacement stays";
            continue;
        }
        EXPECT_EQ(readBytes(folder.file("target")), bytesOf("new"));
        // The replacement is moved, not copied, so its old name is gone.
        EXPECT_FALSE(std::filesystem::exists(folder.file("new")));
        EXPECT_EQ(std::filesystem::status(folder.file("target")).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms(0644));
    }
    // Both files are ordinary and could be replaced; the third name, which asks for a backup, is
    // the sole reason for the refusal.
    ScratchFolder folder;
    writeBytes(folder.file("a"), bytesOf("a"));
    writeBytes(folder.file("b"), bytesOf("b"));
    EXPECT_FALSE(ReplaceFileA(folder.file("a").c_str(), folder.file("b").c_str(), folder.file("c").c_str(), 0, nullptr,
                              nullptr))
        << "no backup";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

// Runs a whole search and checks how it ends. The names come back sorted, but the attributes stay
// in the order found, so the two lists cannot be matched by index. No match gives an empty list.
std::vector<std::string> foundNames(const std::string& pattern, std::vector<DWORD>* attributes = nullptr)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileA has already filled in the first entry, so it is stored before the next is
    // asked for.
    do {
        names.push_back(found.cFileName);
        if (attributes)
            attributes->push_back(found.dwFileAttributes);
    } while (FindNextFileA(search, &found));
    // FindNextFileA returns false at the end and on a failure alike; this error tells that it was
    // the end. It is read before FindClose can change it.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    EXPECT_FALSE(FindClose(search)) << "a closed search is gone";
    // A folder is listed in no fixed order. Sorting goes by byte, so capitals come before small
    // letters: WB00ff.tmp before wb1A2B.TMP, and wbDIR.TMP before wbx.TMP.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileNames, FindGivesTheNamesThatMatchInEitherCase)
{
    ScratchFolder folder;
    for (const char* name : {"wb1A2B.TMP", "WB00ff.tmp", "wbx.TMP", "other.txt"})
        writeBytes(folder.file(name), bytesOf("12345"));
    std::filesystem::create_directory(folder.file("wbDIR.TMP"));
    std::vector<DWORD> attributes;
    EXPECT_EQ(foundNames(folder.file("wb*.TMP"), &attributes),
              (std::vector<std::string>{"WB00ff.tmp", "wb1A2B.TMP", "wbDIR.TMP", "wbx.TMP"}));
    // Counted instead of looked up by position, since the attributes are not sorted along with the
    // names.
    EXPECT_EQ(std::count(attributes.begin(), attributes.end(), FILE_ATTRIBUTE_DIRECTORY), 1);
    // Each question mark stands for exactly one character: 1A2B and 00ff fit the four, while DIR
    // and x are too short.
    EXPECT_EQ(foundNames(folder.file("wb????.TMP")), (std::vector<std::string>{"WB00ff.tmp", "wb1A2B.TMP"}));
    EXPECT_EQ(foundNames(folder.file("*.txt")), std::vector<std::string>{"other.txt"});

    WIN32_FIND_DATAA found;
    // A pattern without wildcards finds the file of that name, and the size is that of the five
    // bytes written above.
    HANDLE one = FindFirstFileA(folder.file("other.txt").c_str(), &found);
    ASSERT_NE(one, INVALID_HANDLE_VALUE);
    EXPECT_EQ(found.nFileSizeLow, 5u);
    FindClose(one);
    // A folder without a match and a folder that does not exist give different errors.
    EXPECT_EQ(FindFirstFileA(folder.file("none*").c_str(), &found), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFileA(folder.file("missing/*").c_str(), &found), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

TEST(FileNames, TheFinalPathFollowsEveryLink)
{
    ScratchFolder folder;
    writeBytes(folder.file("real"), bytesOf("x"));
    // A chain of two links, a to b to real, so following just one of them would give the wrong
    // name.
    std::filesystem::create_symlink("real", folder.file("b"));
    std::filesystem::create_symlink("b", folder.file("a"));
    HANDLE file =
        CreateFileA(folder.file("a").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The scratch folder's own path may contain links too, so the expected path is resolved as
    // well.
    const std::string real = canonical(folder.file("real"));
    char path[MAX_PATH];
    // On success the length leaves out the closing null; when the buffer is too small it includes
    // it. A path of 20 characters returns 20 if it fits, and 21 for a buffer of 20.
    EXPECT_EQ(GetFinalPathNameByHandleA(file, path, sizeof path, 0), real.size());
    EXPECT_EQ(path, real);
    EXPECT_EQ(GetFinalPathNameByHandleA(file, path, DWORD(real.size()), 0), real.size() + 1) << "the size it needs";
    EXPECT_EQ(GetFinalPathNameByHandleA(file, path, sizeof path, 1), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    CloseHandle(file);
    // The handle's value is unchanged but it is closed, and the call must notice that instead of
    // answering from the old file.
    EXPECT_EQ(GetFinalPathNameByHandleA(file, path, sizeof path, 0), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

// In the host's own words: those of the error behind the thread's last
// error, else the usual ones for the code.
TEST(FileNames, ErrorCodesInTheSystemsWords)
{
    char text[128];
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    // An empty string stands for a failed call, so a failure shows up as a mismatch in the
    // comparisons.
    const auto words = [&](DWORD code) {
        return FormatMessageA(flags, nullptr, code, 0, text, sizeof text, nullptr) > 0 ? std::string(text) : "";
    };
    // Clears the last error, so there is no host error behind it and the usual words for each code
    // are expected.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(words(ERROR_DISK_FULL), "No space left on device\r\n");
    EXPECT_EQ(words(ERROR_ACCESS_DENIED), "Permission denied\r\n");
    EXPECT_EQ(words(ERROR_PATH_NOT_FOUND), "No such file or directory\r\n");

    ScratchFolder folder;
    writeBytes(folder.file("file"), bytesOf("x"));
    // The path goes through an ordinary file. The host calls that "Not a directory", but it maps
    // to the same code as a missing folder, so the code alone could not give these words.
    EXPECT_EQ(CreateFileA(folder.file("file/inside").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    ASSERT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(words(ERROR_PATH_NOT_FOUND), "Not a directory\r\n") << "what the system said";
    // Setting the code that is already there keeps the host's words, so a function may save the
    // last error and put it back.
    SetLastError(ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(words(ERROR_PATH_NOT_FOUND), "Not a directory\r\n") << "the same code passed on";
    // A different code drops the remembered host error, and the words for the path error are the
    // usual ones again.
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(words(ERROR_PATH_NOT_FOUND), "No such file or directory\r\n") << "once another error came";

    // A code without a message returns 0 and its own error, not an empty text.
    EXPECT_EQ(FormatMessageA(flags, nullptr, 99999, 0, text, sizeof text, nullptr), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MR_MID_NOT_FOUND));
    // The message is 23 characters and the line ending 2, so 25 bytes leave no room for the
    // closing null. With 26 it fits, and the returned length of 25 leaves the null out.
    EXPECT_EQ(FormatMessageA(flags, nullptr, ERROR_DISK_FULL, 0, text, 25, nullptr), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(FormatMessageA(flags, nullptr, ERROR_DISK_FULL, 0, text, 26, nullptr), 25u);
}
