#include "app/settings_file.h"

#include <shlobj.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char settingsFileName[] = "Woolblast.cfg";

std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Where a link leads, followed to the end, so the file there is replaced
// beside itself; empty when it leads nowhere. Windows names it with "\\?\"
// before its drive, which the other calls need not see.
std::string linkTarget(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    char target[MAX_PATH];
    const DWORD length = GetFinalPathNameByHandleA(file, target, sizeof target, 0);
    CloseHandle(file);
    if (length == 0 || length >= sizeof target)
        return std::string();
    const std::string found(target, length);
    const bool drivePrefix = found.rfind("\\\\?\\", 0) == 0 && found.size() > 6 && found[5] == ':';
    return drivePrefix ? found.substr(4) : found;
}

// A save killed between writing its temporary file and renaming it leaves
// "wbXXXX.TMP" behind; the next save in that folder takes such leftovers
// away. Only names of exactly that form are touched.
bool isLeftover(const char* name)
{
    if (std::strlen(name) != 10 || (name[0] != 'w' && name[0] != 'W') || (name[1] != 'b' && name[1] != 'B'))
        return false;
    for (int i = 2; i < 6; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    }
    const auto upper = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
    return name[6] == '.' && upper(name[7]) == 'T' && upper(name[8]) == 'M' && upper(name[9]) == 'P';
}

void removeLeftovers(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "/wb*.TMP").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (isLeftover(found.cFileName) && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileA((folder + "/" + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

bool report(const std::string& path, DWORD error)
{
    reportSettingsTrouble("save the settings to", path, error, nullptr);
    return false;
}

bool writeWhole(const char* path, const uint8_t* bytes, DWORD size)
{
    // The file must exist already; GetTempFileNameA has created it empty.
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool whole = WriteFile(file, bytes, size, &written, nullptr) && FlushFileBuffers(file);
    // Taken before CloseHandle, which could replace the write's error.
    const DWORD error = GetLastError();
    const bool closed = CloseHandle(file);
    if (whole)
        return closed;
    SetLastError(error);
    return false;
}

// A file already there keeps who may read and write it; a new one, or a
// link in its place, is made anew (for its owner alone).
bool putInPlace(const char* temporary, const std::string& destination)
{
    const DWORD attributes = GetFileAttributesA(destination.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return ReplaceFileA(destination.c_str(), temporary, nullptr, 0, nullptr, nullptr);
    return MoveFileExA(temporary, destination.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// A Woolblast.cfg in the start folder counts when it is a file or a link to
// one: a folder, a pipe or a device of that name, or a link that leads
// nowhere, is no settings file. One that cannot be read still counts.
bool settingsFileHere()
{
    const DWORD attributes = GetFileAttributesA(settingsFileName);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return false;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return true;
    HANDLE file = CreateFileA(settingsFileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return true;
    }
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

} // namespace

void reportSettingsTrouble(const char* doing, const std::string& path, DWORD error, const char* outcome)
{
    char reason[256];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason,
                                  sizeof reason, nullptr);
    while (length > 0 && (reason[length - 1] == '\n' || reason[length - 1] == '\r'))
        --length;
    if (length == 0)
        length = DWORD(std::snprintf(reason, sizeof reason, "error %lu", static_cast<unsigned long>(error)));
    std::fprintf(stderr, "woolblast: could not %s %s: %.*s%s%s%s\n", doing, path.c_str(), int(length), reason,
                 outcome ? " (" : "", outcome ? outcome : "", outcome ? ")" : "");
}

std::string findSettingsFile()
{
    if (settingsFileHere())
        return settingsFileName;
    char folder[MAX_PATH];
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return std::string();
    return std::string(folder) + "/woolblast/" + settingsFileName;
}

bool replaceSettingsFile(const std::string& path, const uint8_t* bytes, DWORD size)
{
    if (path.empty()) {
        std::fprintf(stderr, "woolblast: could not save the settings: there is no settings folder for them\n");
        return false;
    }
    // In the player's own folder a link (a dotfile manager's) is followed:
    // its target is replaced. In the start folder the link itself is.
    std::string destination = path;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && path != settingsFileName) {
        const std::string target = linkTarget(path);
        if (!target.empty())
            destination = target;
    }
    const std::string folder = folderOf(destination);
    const int made = SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS)
        return report(destination, DWORD(made));
    removeLeftovers(folder);
    char temporary[MAX_PATH];
    if (!GetTempFileNameA(folder.c_str(), "wb", 0, temporary))
        return report(destination, GetLastError());
    if (writeWhole(temporary, bytes, size) && putInPlace(temporary, destination))
        return true;
    const DWORD error = GetLastError();
    DeleteFileA(temporary);
    return report(destination, error);
}
