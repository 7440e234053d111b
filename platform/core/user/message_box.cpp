// The message box: the backend shows it with no owner, so it works after the
// last window has gone, and it always reaches standard error as well.
#include "faults.h"
#include "user_state.h"
#include "video_backend.h"

#include <mmsystem.h>

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    // The game shows plain notices: the OK button with at most an icon.
    if (type & ~(MB_ICONEXCLAMATION | MB_ICONERROR)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (wb::faultInjected("MessageBoxA")) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    wb::videoBackend().messageBox(caption ? caption : "Error", text ? text : "");
    return IDOK;
}

DWORD timeGetTime(void)
{
    return wb::videoBackend().milliseconds();
}
