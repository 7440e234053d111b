// Help: "X.hlp" stands for the document "X.html" in the game's data folders
// (kernel/data_files.h), shown by the desktop's viewer. Failures are
// quiet, as a missing help file is on the platform.
#include "faults.h"
#include "kernel/data_files.h"
#include "os/files.h"
#include "user_state.h"
#include "video_backend.h"

#include <cctype>
#include <string>

namespace {

std::string documentName(const char* helpFile)
{
    std::string name = helpFile;
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name + ".html";
}

// In the data folders, as the modules are.
std::string findDocument(const std::string& name)
{
    const std::string found = wb::findDataFile(name.c_str());
    return !found.empty() && wb::os::isReadable(found) ? wb::os::resolvedPath(found) : std::string();
}

// A file URI, so that a part of the document ("#using-help") can be named.
std::string fileUri(const std::string& path, const char* fragment)
{
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return fragment ? uri + "#" + fragment : uri;
}

} // namespace

BOOL WinHelpA(HWND, LPCSTR helpFile, UINT command, ULONG_PTR)
{
    if (wb::faultInjected("WinHelpA"))
        return FALSE;
    if (command == HELP_QUIT) {
        wb::videoBackend().closeDocuments();
        return TRUE;
    }
    if ((command != HELP_FINDER && command != HELP_HELPONHELP) || !helpFile) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string path = findDocument(documentName(helpFile));
    if (path.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    const std::string uri = fileUri(path, command == HELP_HELPONHELP ? "using-help" : nullptr);
    return wb::videoBackend().openDocument(uri.c_str()) ? TRUE : FALSE;
}
