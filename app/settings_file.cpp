#include "app/settings_file.h"

#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char settingsFileName[] = "Woolblast.cfg";

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool report(const std::string& path, DWORD error)
{
    reportSettingsTrouble("save the settings to", path, error, nullptr);
    return false;
}

bool writeWhole(const char* path, const uint8_t* bytes, DWORD size)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool whole = WriteFile(file, bytes, size, &written, nullptr) && FlushFileBuffers(file);
    const DWORD error = GetLastError();
    const bool closed = CloseHandle(file);
    if (whole)
        return closed;
    SetLastError(error);
    return false;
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
    const std::string folder = folderOf(path);
    const int made = SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS)
        return report(path, DWORD(made));
    char temporary[MAX_PATH];
    if (!GetTempFileNameA(folder.c_str(), "wb", 0, temporary))
        return report(path, GetLastError());
    if (writeWhole(temporary, bytes, size) &&
        MoveFileExA(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD error = GetLastError();
    DeleteFileA(temporary);
    return report(path, error);
}
