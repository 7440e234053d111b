// How the outside world reaches the core's message queue. Backends call these
// from pumpEvents, with the core's window numbers (the ids of openWindow) and
// positions in the pixels of the window's image (menu bar above the client
// area); the core decides what becomes a window message. Other parts of the
// layer hook the pump to post their own messages.
#pragma once

#include "wintypes.h"

namespace wb {

// A key went down (again, when held: auto-repeat) or up, with the window
// that has the keyboard focus. Virtual-key codes as in winuser.h; both shift
// keys are VK_SHIFT, both Alt keys VK_MENU.
void keyEvent(int window, UINT virtualKey, bool down);
void mouseMoved(int window, int x, int y);
enum class MouseButton { Left, Right };
void mouseButton(int window, MouseButton button, bool down, int x, int y);
// The pointer left the window's image.
void mouseLeft(int window);
// The desktop gave the window the keyboard focus or took it away.
void focusChanged(int window, bool focused);
// The desktop moved the window: its outer top-left corner, desktop coordinates.
void windowMoved(int window, int x, int y);
// The window's close button.
void closeRequested(int window);
// The desktop's own full-screen switch put the window into full screen, or
// took it out: the window gets WM_SYSCOMMAND with SC_MAXIMIZE or SC_RESTORE.
void fullScreenRequested(int window, bool fullScreen);

// A terminal's Ctrl+C, SIGTERM or SIGHUP: only sets a flag, so it is safe in a signal
// handler; the next pump sends WM_CLOSE to the main window.
void requestTermination();
// True while a request waits, without taking it.
bool terminationPending();
// Routes SIGINT, SIGTERM and SIGHUP to requestTermination and wakes the backend.
void installTerminationSignals();

// Height of the window's menu bar in its image (0 without a menu).
int menuBarHeight(int window);

// Called each time the queue is pumped (PeekMessageA, GetMessageA, the
// waits), on the window's thread.
void addPumpHook(void (*hook)());

} // namespace wb
