// Activation: the game runs frames only while it believes itself active, so
// every change of the program's activation reaches every window of ours.
#include "activation.h"

#include "faults.h"
#include "input.h"
#include "menu_tracking.h"
#include "message_queue.h"
#include "video_backend.h"

namespace wb::user {
namespace {

// The handles are gathered first because a window procedure may create or destroy windows while it
// handles the message, which would upset a walk over the live records.
void tellEveryWindow(bool active)
{
    std::vector<HWND> handles;
    for (auto& [id, window] : state().windows)
        handles.push_back(window->handle);
    for (HWND handle : handles)
        sendMessage(handle, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

Window* otherShownWindow(const Window& going)
{
    for (auto& [id, window] : state().windows)
        if (window.get() != &going && window->visible && !window->destroying)
            return window.get();
    return nullptr;
}

} // namespace

void activate(Window& window)
{
    if (!window.visible || window.destroying)
        return;
    State& records = state();
    const HWND handle = window.handle;
    if (records.activeWindow != handle)
        closeMenuOf(window);
    records.activeWindow = handle;
    records.focusWindow = handle;
    videoBackend().raiseWindow(window.id);
    // Moving between windows of ours sends nothing. The flag is set before the messages go out, so
    // a handler that activates a window does not start a second round.
    if (!records.appActive) {
        records.appActive = true;
        tellEveryWindow(true);
    }
}

// Hands activation on to another shown window without WM_ACTIVATEAPP, as the program stays active;
// with none left, the whole program is deactivated.
void windowGoing(Window& window)
{
    State& records = state();
    if (records.activeWindow != window.handle)
        return;
    if (Window* other = otherShownWindow(window)) {
        records.activeWindow = other->handle;
        records.focusWindow = other->handle;
        return;
    }
    deactivateProgram();
}

void deactivateProgram()
{
    State& records = state();
    if (Window* active = findWindow(records.activeWindow))
        closeMenuOf(*active);
    // focusWindow keeps its value; only the active window is cleared.
    records.activeWindow = nullptr;
    if (records.appActive) {
        records.appActive = false;
        tellEveryWindow(false);
    }
}

} // namespace wb::user

namespace wb {

void focusChanged(int id, bool focused)
{
    using namespace user;
    Window* window = findWindowById(id);
    // Late news about a window that is already gone changes nothing.
    if (!window || window->destroying)
        return;
    // A loss counts only for the active window: if another window of ours has already gained the
    // focus, the old one's loss changes nothing.
    if (focused)
        activate(*window);
    else if (state().activeWindow == window->handle)
        deactivateProgram();
}

} // namespace wb

using namespace wb::user;

BOOL SetForegroundWindow(HWND handle)
{
    Window* window = findWindow(handle);
    if (!window || !window->visible || wb::faultInjected("SetForegroundWindow"))
        return FALSE;
    activate(*window);
    return TRUE;
}

HWND SetFocus(HWND handle)
{
    State& records = state();
    // Read first, because activate sets focusWindow itself.
    const HWND previous = records.focusWindow;
    if (handle) {
        Window* window = findWindow(handle);
        if (!window) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        if (window->visible)
            activate(*window);
    }
    // Still needed for a hidden window, which is not activated, and for null, which clears the
    // focus but leaves the program active.
    records.focusWindow = handle;
    return previous;
}
