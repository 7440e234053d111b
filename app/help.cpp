#include "app/help.h"

#ifdef _WIN32
#include <shellapi.h>

#include <cstring>
#endif

#ifdef _WIN32

// Windows no longer has a viewer for .hlp files: the shell opens the page
// with the user's browser, which the game cannot close again.
void showHelp(HWND window, UINT command)
{
    if (command == HELP_QUIT)
        return;
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return;
    char* name = std::strrchr(path, '\\');
    const char page[] = "Woolblast.html";
    if (!name || static_cast<size_t>(name + 1 - path) + sizeof page > sizeof path)
        return;
    std::memcpy(name + 1, page, sizeof page);
    ShellExecuteA(window, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
}

#else

// The layer shows "Woolblast.html" for the help file of the same name.
void showHelp(HWND window, UINT command)
{
    WinHelpA(window, "Woolblast.hlp", command, 0);
}

#endif
