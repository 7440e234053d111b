// Windows as data: a class, styles, an outer rectangle in desktop
// coordinates, a menu, and the client area's pixels that DirectDraw fills.
#include "activation.h"
#include "cursors.h"
#include "faults.h"
#include "menu_tracking.h"
#include "message_queue.h"
#include "user_state.h"
#include "video_backend.h"
#include "window_changes.h"
#include "window_classes.h"

#include <algorithm>
#include <climits>

namespace wb::user {
namespace {

// Ids start at 1, so the handle is never null: id 1 gives 0x10 and id 3 gives 0x30.
HWND handleFor(int id)
{
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(id) << 4);
}

// The full-screen window: a top-most pop-up over the whole screen.
bool coversScreen(DWORD style, DWORD exStyle, int x, int y, int width, int height)
{
    // WS_CAPTION is two style bits, so a window with either of them fails the test, and so does
    // one a single pixel smaller than the screen.
    return (style & WS_POPUP) && !(style & WS_CAPTION) && (exStyle & WS_EX_TOPMOST) && x == 0 && y == 0 &&
           width == GetSystemMetrics(SM_CXFULLSCREEN) && height == GetSystemMetrics(SM_CYFULLSCREEN);
}

HMENU classMenu(const WindowClass& windowClass)
{
    // The name may be a resource number held in the pointer, so it is passed on as it is and never
    // read as text here.
    return windowClass.menuName ? LoadMenuA(windowClass.instance, windowClass.menuName) : nullptr;
}

// Takes the outer size and leaves the client what the menu bar does not use: 640x480 with a
// 20-pixel bar gives 640x460. A height of 10 under that bar gives 0, not -10.
void sizeClient(Window& window, int width, int height)
{
    window.clientWidth = std::max(width, 0);
    window.clientHeight = std::max(height - menuBarHeightOf(window), 0);
    sizeImage(window);
}

void showIcon(const Window& window)
{
    const Cursor* icon = findIcon(window.windowClass->icon);
    if (!icon || icon->argb.empty())
        return;
    // The main image goes first and the smaller ones follow in their stored order, which keeps the
    // largest-first order setWindowIcon asks for. The entries only point into the icon's record.
    std::vector<IconImage> sizes{IconImage{icon->argb.data(), icon->width, icon->height}};
    for (const Cursor& smaller : icon->smallerSizes)
        sizes.push_back(IconImage{smaller.argb.data(), smaller.width, smaller.height});
    videoBackend().setWindowIcon(window.id, sizes.data(), static_cast<int>(sizes.size()));
}

// WM_MOVE carries the client area's origin, not the outer corner: x in the low 16 bits of the
// parameter, y in the high 16.
void sendMove(const Window& window)
{
    const POINT origin = clientOrigin(window);
    sendMessage(window.handle, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
}

void show(Window& window, bool shown)
{
    // The flag changes before the calls below, so whatever they run already sees the new state.
    // Activation comes last, once the window has its picture and cursor.
    window.visible = shown;
    videoBackend().showWindow(window.id, shown);
    if (shown) {
        presentImage(window);
        showClassCursor(window);
        activate(window);
    } else {
        windowGoing(window);
    }
}

// Any corner, the far edges still fit in the coordinates.
RECT placedRect(int x, int y, int width, int height)
{
    // Negative sizes become 0 first, because INT_MAX minus a negative width would itself overflow.
    width = std::max(width, 0);
    height = std::max(height, 0);
    // With a width of 100, an x of INT_MAX - 5 is pulled back to INT_MAX - 100, and the right edge
    // is then exactly INT_MAX.
    x = std::min(x, INT_MAX - width);
    y = std::min(y, INT_MAX - height);
    return RECT{x, y, x + width, y + height};
}

} // namespace

// Keeps the size by taking it from the old rectangle. The backend is not told here; SetWindowPos
// does that itself before calling.
void moveWindowTo(Window& window, int x, int y)
{
    window.rect = placedRect(x, y, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top);
    sendMove(window);
}

void resizeWindow(Window& window, int width, int height)
{
    window.rect = placedRect(window.rect.left, window.rect.top, width, height);
    sizeClient(window, width, height);
    // A hidden window only gets its new image; show() presents it when the window appears.
    if (window.visible)
        presentImage(window);
}

} // namespace wb::user

using namespace wb::user;

// Builds the whole record privately, opens the backend's window, and only then puts the record in
// the map. From that point the handle can be found, and messages sent to the window procedure may
// change or destroy the window.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE, LPVOID)
{
    // The game makes top-level windows only.
    if (parent) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (wb::faultInjected("CreateWindowExA")) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    offerWindowScreen();
    WindowClass* windowClass = findClass(className);
    if (!windowClass) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    State& records = state();
    auto record = std::make_unique<Window>();
    Window& window = *record;
    window.id = records.nextWindowId++;
    window.handle = handleFor(window.id);
    window.windowClass = windowClass;
    window.proc = windowClass->proc;
    // Visibility is tracked in the record's own flag, so the style bit is dropped here; the
    // caller's style is looked at again at the end to decide on showing.
    window.style = style & ~WS_VISIBLE;
    window.exStyle = exStyle;
    window.title = windowName ? windowName : "";
    window.fullScreen = coversScreen(style, exStyle, x, y, width, height);
    // A menu given by the caller wins over the class's. It must be set before sizeClient, which
    // takes the bar's height off the client area.
    window.menu = menu ? menu : classMenu(*windowClass);
    window.rect = placedRect(x, y, width, height);
    sizeClient(window, width, height);

    const wb::WindowSpec spec{window.title.c_str(),
                              window.rect.left,
                              window.rect.top,
                              window.clientWidth,
                              window.clientHeight + menuBarHeightOf(window),
                              window.fullScreen,
                              (exStyle & WS_EX_TOPMOST) != 0};
    // On failure the record is not in the map and the class's count is not yet raised, so the
    // unique_ptr frees the record on return.
    if (!wb::videoBackend().openWindow(window.id, spec)) {
        if (window.menu)
            DestroyMenu(window.menu);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    const HWND handle = window.handle;
    {
        // Moving the unique_ptr does not move the Window, so the reference taken above still holds
        // after this.
        std::lock_guard guard(windowsLock());
        records.windows[window.id] = std::move(record);
    }
    ++windowClass->windows;
    showIcon(window);
    // The window procedure may destroy the window while handling this message. After it only the
    // copied handle is used, and looked up again before showing and before returning.
    sendMove(window);
    if ((style & WS_VISIBLE) && findWindow(handle))
        ShowWindow(handle, SW_SHOW);
    return findWindow(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND handle)
{
    Window* window = findWindow(handle);
    // A WM_DESTROY handler that calls DestroyWindow again is turned away here. That keeps the
    // record alive until the outer call, which still uses it after the message, erases it.
    if (!window || window->destroying) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    window->destroying = true;
    closeMenuOf(*window);
    windowGoing(*window);
    if (state().focusWindow == handle)
        state().focusWindow = nullptr;
    // The record, its menu and the backend's window all still exist while the procedure handles
    // this.
    sendMessage(handle, WM_DESTROY, 0, 0);

    wb::videoBackend().closeWindow(window->id);
    if (window->menu)
        DestroyMenu(window->menu);
    --window->windowClass->windows;
    // Messages still queued for the handle go before the record does, so none is left for a window
    // that no longer exists.
    dropMessagesFor(handle);
    std::lock_guard guard(windowsLock());
    state().windows.erase(window->id);
    return TRUE;
}

BOOL ShowWindow(HWND handle, int command)
{
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    const bool wasVisible = window->visible;
    // Every command but SW_HIDE counts as showing, and repeating the present state does nothing.
    // The result is the visibility before the call, saved early because showing may run the window
    // procedure.
    const bool shown = command != SW_HIDE;
    if (shown != wasVisible)
        show(*window, shown);
    return wasVisible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND handle)
{
    Window* window = findWindow(handle);
    if (!window || wb::faultInjected("UpdateWindow"))
        return FALSE;
    // Presents at once; a hidden window has nothing to present but still reports success.
    if (window->visible)
        presentImage(*window);
    return TRUE;
}

BOOL SetWindowPos(HWND handle, HWND, int x, int y, int cx, int cy, UINT flags)
{
    Window* window = findWindow(handle);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (wb::faultInjected("SetWindowPos")) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    // Copied now, since the record may be gone after the window procedure has run. The size is
    // changed before the position, so WM_MOVE finds the new size in place.
    const int id = window->id;
    if (!(flags & SWP_NOSIZE))
        resizeWindow(*window, std::max(cx, 0), std::max(cy, 0));
    if (!(flags & SWP_NOMOVE)) {
        wb::videoBackend().moveWindow(id, x, y);
        moveWindowTo(*window, x, y);
    }
    // WM_MOVE may have destroyed the window, so the old pointer is not trusted and the handle is
    // looked up again.
    window = findWindow(handle);
    if (window && (flags & SWP_SHOWWINDOW) && !window->visible)
        ShowWindow(handle, SW_SHOW);
    return TRUE;
}
