// The one thread's message queue, shared by the user interface's parts.
#pragma once

#include "user_state.h"

namespace wb::user {

// Posts without checking the window; safe from any thread (wakes the wait).
void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Puts the message before everything else waiting: the character that
// TranslateMessage makes is the next message taken.
void postNext(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Mouse moves replace a move still waiting for the same window, so a slow
// frame never leaves a backlog of them.
void postMouseMove(HWND window, LPARAM lParam);
// Calls the window procedure at once; 0 for a window that is gone.
LRESULT sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Forgets what is still queued for a destroyed window.
void dropMessagesFor(HWND window);
// Whether shift was down when the last message taken from the queue was posted.
bool shiftWhenTaken();
// Pump hooks, the backend's events and a pending terminal interrupt.
void pump();

} // namespace wb::user
