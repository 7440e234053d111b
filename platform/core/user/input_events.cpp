// The outside world's input, as the backends deliver it, turned into the
// messages a real window gets. The menu bar sees everything first.
#include "input.h"

#include "cursors.h"
#include "keyboard.h"
#include "menu_tracking.h"
#include "message_queue.h"
#include "user_state.h"
#include "window_changes.h"

#include <bitset>

namespace wb {
namespace {

using namespace user;

// Key-state bits of a mouse message's wParam.
constexpr WPARAM kLeftHeld = 0x0001;
constexpr WPARAM kRightHeld = 0x0002;
constexpr WPARAM kShiftHeld = 0x0004;

// Keys whose press the menu consumed. Their release must go to the menu too, or the window would
// get a key-up without its key-down.
std::bitset<256> keysTakenByMenu;
// The same for mouse buttons; index 0 is the left button, 1 the right, here and in `buttonHeld`.
bool buttonTakenByMenu[2];
bool buttonHeld[2];

// A window already being destroyed counts as gone, so no further input reaches it.
Window* liveWindow(int id)
{
    Window* window = findWindowById(id);
    return window && !window->destroying ? window : nullptr;
}

// Backend coordinates start at the top of the image, bar included. With a bar 20 high, y = 25 is
// client row 5, the shift clientPoint() makes.
bool overClient(const Window& window, int x, int y)
{
    const int top = menuBarHeightOf(window);
    return x >= 0 && y >= top && x < window.clientWidth && y < top + window.clientHeight;
}

LPARAM clientPoint(const Window& window, int x, int y)
{
    return MAKELPARAM(x, y - menuBarHeightOf(window));
}

WPARAM heldKeys()
{
    WPARAM held = 0;
    if (buttonHeld[0])
        held |= kLeftHeld;
    if (buttonHeld[1])
        held |= kRightHeld;
    if (keyDown(VK_SHIFT))
        held |= kShiftHeld;
    return held;
}

UINT buttonMessage(MouseButton button, bool down)
{
    if (button == MouseButton::Left)
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
}

} // namespace

void keyEvent(int id, UINT virtualKey, bool down)
{
    Window* window = liveWindow(id);
    // Noted before the window check, so the key state stays right even when the window is gone.
    const bool wasDown = noteKey(virtualKey, down);
    if (!window)
        return;
    const size_t key = virtualKey & 0xFF;
    if (!down && keysTakenByMenu.test(key)) {
        keysTakenByMenu.reset(key);
        menuTakesKey(*window, virtualKey, false);
        return;
    }
    if (menuTakesKey(*window, virtualKey, down)) {
        // Only a press is remembered; a release the menu takes leaves nothing pending.
        if (down)
            keysTakenByMenu.set(key);
        return;
    }
    // With Alt held every key is a system key, as F10 and Alt itself are.
    const bool alt = keyDown(VK_MENU);
    // When Alt itself is released, `alt` is already false; the test for VK_MENU still makes that a
    // system key-up.
    const bool system = alt || virtualKey == VK_MENU || virtualKey == VK_F10;
    const UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    postMessage(window->handle, message, virtualKey, keyMessageParam(down, wasDown, alt));
}

void mouseMoved(int id, int x, int y)
{
    Window* window = liveWindow(id);
    if (!window || menuTakesMouseMove(*window, x, y))
        return;
    if (!overClient(*window, x, y)) {
        showArrow();
        return;
    }
    showClassCursor(*window);
    postMouseMove(window->handle, clientPoint(*window, x, y));
}

void mouseButton(int id, MouseButton button, bool down, int x, int y)
{
    const int index = button == MouseButton::Left ? 0 : 1;
    // Updated before heldKeys() runs, so a press message includes its own button and a release
    // message does not.
    buttonHeld[index] = down;
    Window* window = liveWindow(id);
    if (!window)
        return;
    if (!down && buttonTakenByMenu[index]) {
        buttonTakenByMenu[index] = false;
        menuTakesButton(*window, button, down, x, y);
        return;
    }
    if (menuTakesButton(*window, button, down, x, y)) {
        // Stores `down`, not true, so a consumed release does not mark the button as taken.
        buttonTakenByMenu[index] = down;
        return;
    }
    if (overClient(*window, x, y))
        postMessage(window->handle, buttonMessage(button, down), heldKeys(), clientPoint(*window, x, y));
}

void mouseLeft(int id)
{
    // The point (-1, -1) lies outside the image and so on no title or item.
    if (Window* window = liveWindow(id))
        menuTakesMouseMove(*window, -1, -1);
}

void windowMoved(int id, int x, int y)
{
    Window* window = liveWindow(id);
    // A report of the position already recorded is dropped.
    if (window && (window->rect.left != x || window->rect.top != y))
        moveWindowTo(*window, x, y);
}

void closeRequested(int id)
{
    Window* window = liveWindow(id);
    if (!window)
        return;
    closeMenuOf(*window);
    // Sent, not posted: the handler has run when this returns and may have destroyed the window,
    // so `window` must not be used afterwards.
    sendMessage(window->handle, WM_CLOSE, 0, 0);
}

void fullScreenRequested(int id, bool fullScreen)
{
    if (Window* window = liveWindow(id))
        postMessage(window->handle, WM_SYSCOMMAND, fullScreen ? SC_MAXIMIZE : SC_RESTORE, 0);
}

int menuBarHeight(int id)
{
    const Window* window = findWindowById(id);
    return window ? menuBarHeightOf(*window) : 0;
}

} // namespace wb

namespace wb::user {

void resetInput()
{
    keysTakenByMenu.reset();
    buttonTakenByMenu[0] = buttonTakenByMenu[1] = false;
    buttonHeld[0] = buttonHeld[1] = false;
}

} // namespace wb::user
