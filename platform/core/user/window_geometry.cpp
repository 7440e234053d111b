// Window geometry. The title bar and frame are the desktop's; the layer's
// window is the menu bar above the client area, so only the menu bar lies
// between the window's corner and the client area's.
#include "faults.h"
#include "user_state.h"
#include "video_backend.h"

using namespace wb::user;

BOOL GetWindowRect(HWND handle, LPRECT rect)
{
    const Window* window = findWindow(handle);
    if (!window || !rect) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (wb::faultInjected("GetWindowRect"))
        return FALSE;
    *rect = window->rect;
    return TRUE;
}

BOOL GetClientRect(HWND handle, LPRECT rect)
{
    const Window* window = findWindow(handle);
    if (!window || !rect) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (wb::faultInjected("GetClientRect"))
        return FALSE;
    *rect = RECT{0, 0, window->clientWidth, window->clientHeight};
    return TRUE;
}

BOOL ClientToScreen(HWND handle, LPPOINT point)
{
    const Window* window = findWindow(handle);
    if (!window || !point) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (wb::faultInjected("ClientToScreen"))
        return FALSE;
    // With the window's corner at (100, 50) and a menu bar of 20 rows, the client point (5, 5)
    // becomes (105, 75); in full screen no bar is added and it becomes (105, 55).
    const POINT origin = clientOrigin(*window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

// Turns a wanted client rectangle into the outer one by raising its top: with a menu, 0 to 480
// becomes -20 to 480, 500 rows in all. The style is ignored, as the frame is not part of the
// layer's window.
BOOL AdjustWindowRect(LPRECT rect, DWORD, BOOL menu)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (wb::faultInjected("AdjustWindowRect"))
        return FALSE;
    if (menu)
        rect->top -= kMenuBarHeight;
    return TRUE;
}

int GetSystemMetrics(int index)
{
    const State& records = state();
    int width = records.displayWidth;
    int height = records.displayHeight;
    // Zero means that no display mode is set. If either size is missing, both are asked of the
    // backend, so the two always come from the same source.
    if (width <= 0 || height <= 0)
        wb::videoBackend().desktopSize(&width, &height);
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return width;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
        return height;
    // Metrics not handled here read as 0, with no error set.
    default:
        return 0;
    }
}
