/*
 * Keeps one State for the user interface, built on first use, and finds windows in it by handle or
 * id. The lookups take no lock and return bare pointers, good only until the window leaves the
 * map. For other threads there is windowExists, which locks and gives back just a bool.
 */
#include "user_state.h"

namespace wb::user {

State& state()
{
    static State records;
    return records;
}

std::mutex& windowsLock()
{
    static std::mutex lock;
    return lock;
}

bool windowExists(HWND handle)
{
    std::lock_guard guard(windowsLock());
    return findWindow(handle) != nullptr;
}

Window* findWindow(HWND handle)
{
    // The id sits above the handle's low four bits, so 0x35 leads to window 3; the comparison
    // below then refuses it unless it is exactly that window's stored handle.
    const auto id = static_cast<int>(reinterpret_cast<uintptr_t>(handle) >> 4);
    Window* window = findWindowById(id);
    return window && window->handle == handle ? window : nullptr;
}

Window* findWindowById(int id)
{
    auto& windows = state().windows;
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : it->second.get();
}

Window* mainWindow()
{
    if (Window* active = findWindow(state().activeWindow))
        return active;
    for (auto& [id, window] : state().windows)
        if (window->visible)
            return window.get();
    return nullptr;
}

int menuBarHeightOf(const Window& window)
{
    return window.menu && !window.fullScreen ? kMenuBarHeight : 0;
}

POINT clientOrigin(const Window& window)
{
    return POINT{window.rect.left, window.rect.top + menuBarHeightOf(window)};
}

void resetState()
{
    resetMenuTracking();
    resetQueue();
    resetKeyboard();
    resetInput();
    State& records = state();
    {
        // The lock covers just the map that other threads may query.
        std::lock_guard guard(windowsLock());
        records.windows.clear();
    }
    records.classes.clear();
    resetMenus();
    resetCursors();
    records.nextAtom = State{}.nextAtom;
    records.nextWindowId = 1;
    records.activeWindow = nullptr;
    records.focusWindow = nullptr;
    records.appActive = false;
    records.displayWidth = 0;
    records.displayHeight = 0;
    records.currentCursor = nullptr;
}

} // namespace wb::user
