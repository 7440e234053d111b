// Window classes: a name, a window procedure and the defaults its windows take.
#include "window_classes.h"
#include "faults.h"
#include "user_state.h"

#include <cctype>

namespace wb::user {
namespace {

// Makes the map key, so "Main" and "MAIN" are one class. The cast to unsigned char matters:
// std::tolower is undefined for the negative values a plain char can hold.
std::string lowerCase(const char* text)
{
    std::string lowered;
    for (; *text; ++text)
        lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
    return lowered;
}

} // namespace

WindowClass* findClass(LPCSTR name)
{
    auto& classes = state().classes;
    if (!name)
        return nullptr;
    // An atom arrives as a small integer in the pointer's place, so it must be sorted out before
    // lowerCase reads the name as text. The map is keyed by name, hence the walk over all classes.
    if (IS_INTRESOURCE(name)) {
        const auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
        for (auto& [key, windowClass] : classes)
            if (windowClass->atom == atom)
                return windowClass.get();
        return nullptr;
    }
    auto it = classes.find(lowerCase(name));
    return it == classes.end() ? nullptr : it->second.get();
}

} // namespace wb::user

using namespace wb::user;

ATOM RegisterClassA(const WNDCLASSA* wndClass)
{
    if (!wndClass || !wndClass->lpfnWndProc || !wndClass->lpszClassName || IS_INTRESOURCE(wndClass->lpszClassName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (wb::faultInjected("RegisterClassA")) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    // Every refusal comes before nextAtom moves on, so a failed call uses up no atom.
    if (findClass(wndClass->lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto windowClass = std::make_unique<WindowClass>();
    windowClass->name = wndClass->lpszClassName;
    windowClass->atom = state().nextAtom++;
    windowClass->style = wndClass->style;
    windowClass->proc = wndClass->lpfnWndProc;
    windowClass->instance = wndClass->hInstance;
    windowClass->icon = wndClass->hIcon;
    windowClass->cursor = wndClass->hCursor;
    if (wndClass->lpszMenuName && !IS_INTRESOURCE(wndClass->lpszMenuName)) {
        // The class keeps its own copy, as the caller's text may not outlive this call. menuName
        // points into that copy, so changing menuNameText means setting menuName again.
        windowClass->menuNameText = wndClass->lpszMenuName;
        windowClass->menuName = windowClass->menuNameText.c_str();
    } else {
        windowClass->menuName = wndClass->lpszMenuName;
    }
    // Read now, because windowClass is null once it has been moved into the map.
    const ATOM atom = windowClass->atom;
    state().classes[lowerCase(wndClass->lpszClassName)] = std::move(windowClass);
    return atom;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE)
{
    WindowClass* windowClass = findClass(className);
    if (!windowClass) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // Windows hold a bare pointer to their class, which would dangle if the record were erased
    // while some still use it.
    if (windowClass->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    auto& classes = state().classes;
    // Found by record, not by key, since className may be an atom. The erase invalidates the
    // iterator, so the loop must stop there.
    for (auto it = classes.begin(); it != classes.end(); ++it)
        if (it->second.get() == windowClass) {
            classes.erase(it);
            break;
        }
    return TRUE;
}

// The change lands in the shared class record, so it reaches every window of the class. A return
// of 0 can also mean that the previous handle was null.
ULONG_PTR SetClassLongPtrA(HWND window, int index, LONG_PTR newLong)
{
    Window* record = findWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    WindowClass& windowClass = *record->windowClass;
    ULONG_PTR previous = 0;
    switch (index) {
    case GCLP_HCURSOR:
        previous = reinterpret_cast<ULONG_PTR>(windowClass.cursor);
        windowClass.cursor = reinterpret_cast<HCURSOR>(newLong);
        break;
    case GCLP_HICON:
        previous = reinterpret_cast<ULONG_PTR>(windowClass.icon);
        windowClass.icon = reinterpret_cast<HICON>(newLong);
        break;
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return previous;
}
