// The message box: the backend shows it with no owner, so it works after the
// last window has gone. Its text reaches standard error first, so that it is
// not lost when the box cannot be shown.
#include "faults.h"
#include "user_state.h"
#include "video_backend.h"

#include <mmsystem.h>

#include <cstdio>

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    caption = caption ? caption : "Error";
    text = text ? text : "";
    std::fprintf(stderr, "%s: %s\n", caption, text);
    // The game shows plain notices: the OK button with at most an icon.
    if (type & ~(MB_ICONEXCLAMATION | MB_ICONERROR)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (wb::faultInjected("MessageBoxA")) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    wb::videoBackend().messageBox(caption, text);
    return IDOK;
}

DWORD timeGetTime(void)
{
    return wb::videoBackend().milliseconds();
}
