// Shell calls: the user's folders.
#pragma once

#include "winbase.h"
#include "wintypes.h"

#define CSIDL_APPDATA 0x001a
#define SHGFP_TYPE_CURRENT 0
// CSIDL_APPDATA, the user's folder for programs' settings: $XDG_CONFIG_HOME
// when it is an absolute path, else $HOME/.config. `path` takes MAX_PATH
// characters; E_FAIL when there is no such folder to name, E_INVALIDARG for
// any other folder.
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);

// Makes the folder and any missing folders on its way, for the user only.
// ERROR_SUCCESS, ERROR_ALREADY_EXISTS when it was there, or why not.
int SHCreateDirectoryExA(HWND owner, LPCSTR path, const SECURITY_ATTRIBUTES* security);
