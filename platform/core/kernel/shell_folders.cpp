// The user's settings folder, as the desktop on Linux names it, and making
// folders on the way to a file.
#include "faults.h"
#include "kernel/last_error.h"
#include "os/files.h"

#include <shlobj.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A relative $XDG_CONFIG_HOME is to be ignored, as is an empty one.
std::string settingsFolder()
{
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    if (configured && configured[0] == '/')
        return configured;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.config";
    return std::string();
}

int makeFolder(const std::string& path)
{
    if (wb::os::makeFolder(path))
        return ERROR_SUCCESS;
    const int error = errno;
    if (error == EEXIST)
        return wb::os::isFolder(path) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS;
    return int(wb::setLastErrorFrom(error, error == ENOENT ? ERROR_PATH_NOT_FOUND : wb::win32ErrorFromErrno(error)));
}

} // namespace

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, LPSTR path)
{
    if (wb::faultInjected("SHGetFolderPathA"))
        return E_FAIL;
    if (!path || folder != CSIDL_APPDATA)
        return E_INVALIDARG;
    const std::string found = settingsFolder();
    if (found.empty() || found.size() >= MAX_PATH)
        return E_FAIL;
    std::memcpy(path, found.c_str(), found.size() + 1);
    return S_OK;
}

int SHCreateDirectoryExA(HWND, LPCSTR path, const SECURITY_ATTRIBUTES*)
{
    if (wb::faultInjected("SHCreateDirectoryExA"))
        return ERROR_ACCESS_DENIED;
    if (!path || !*path)
        return ERROR_INVALID_PARAMETER;
    const std::string whole = path;
    // Each missing folder on the way first; a file on the way leaves no path.
    for (size_t slash = whole.find('/', 1); slash != std::string::npos; slash = whole.find('/', slash + 1)) {
        const int made = makeFolder(whole.substr(0, slash));
        if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS)
            return made == ERROR_FILE_EXISTS ? int(wb::setLastErrorFrom(ENOTDIR, ERROR_PATH_NOT_FOUND)) : made;
    }
    return makeFolder(whole);
}
