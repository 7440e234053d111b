// The message queue: posted messages in order, WM_QUIT once the queue is
// empty, and waits that sleep in the backend instead of spinning.
#include "message_queue.h"

#include "faults.h"
#include "input.h"
#include "keyboard.h"
#include "termination.h"
#include "video_backend.h"

#include <mmsystem.h>

#include <algorithm>
#include <deque>
#include <mutex>

namespace wb::user {
namespace {

// A message with the shift key's state when it was posted: characters are
// made from the keyboard as it was for the key, not as it is now.
struct Entry {
    MSG msg;
    bool shift;
};

// Every field is read and written under lock. WM_QUIT is kept as a flag with its code rather than
// as an entry, which is what lets messages posted after PostQuitMessage still come out ahead of
// it.
struct Queue {
    std::mutex lock;
    std::deque<Entry> messages;
    bool shiftOfTaken = false; // of the last message taken
    bool quitPending = false;
    int quitCode = 0;
};

Queue& queue()
{
    static Queue shared;
    return shared;
}

std::vector<void (*)()>& pumpHooks()
{
    static std::vector<void (*)()> hooks;
    return hooks;
}

bool pumping;
// Messages sent to window procedures so far: a wait ends when a pump sent
// one (an activation, say), as well as when one was posted.
uint64_t sentMessages;

MSG makeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = timeGetTime();
    return msg;
}

// Callers hold the queue's lock here, and std::mutex cannot be locked twice by one thread, so
// reading the shift key and the clock must not lead back into the queue.
Entry makeEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Entry{makeMessage(window, message, wParam, lParam), shiftDown()};
}

// A null window accepts every message, and 0 for both bounds switches the range off. When a window
// is given, messages posted to no window are passed over.
bool matches(const MSG& msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (window && msg.hwnd != window)
        return false;
    if (filterMin == 0 && filterMax == 0)
        return true;
    return msg.message >= filterMin && msg.message <= filterMax;
}

// The first waiting message that the filter lets through, or WM_QUIT once
// nothing else waits.
bool takeMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove)
{
    Queue& shared = queue();
    std::lock_guard guard(shared.lock);
    for (auto it = shared.messages.begin(); it != shared.messages.end(); ++it) {
        if (!matches(it->msg, window, filterMin, filterMax))
            continue;
        *msg = it->msg;
        if (remove) {
            // Recorded only on removal, so a peek that leaves the message in place does not change
            // what shiftWhenTaken reports.
            shared.shiftOfTaken = it->shift;
            shared.messages.erase(it);
        }
        return true;
    }
    // The whole queue must be empty, not just free of matches: a message that the filter hides
    // still holds WM_QUIT back. Once it is due, WM_QUIT ignores the filter.
    if (!shared.quitPending || !shared.messages.empty())
        return false;
    *msg = makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(shared.quitCode), 0);
    if (remove)
        shared.quitPending = false;
    return true;
}

bool messageWaiting()
{
    Queue& shared = queue();
    std::lock_guard guard(shared.lock);
    return !shared.messages.empty() || shared.quitPending;
}

bool validFilter(HWND window)
{
    return !window || findWindow(window);
}

} // namespace

void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    {
        Queue& shared = queue();
        std::lock_guard guard(shared.lock);
        shared.messages.push_back(makeEntry(window, message, wParam, lParam));
    }
    // Wakes a wait that is asleep in the backend, after the lock is released so that the woken
    // thread does not run straight into it.
    videoBackend().wake();
}

// Goes ahead of everything waiting, so two calls in a row come out in reverse order. Unlike
// postMessage it does not wake the backend.
void postNext(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Queue& shared = queue();
    std::lock_guard guard(shared.lock);
    shared.messages.push_front(makeEntry(window, message, wParam, lParam));
}

// Moves in a row for one window collapse into one message with the latest position and time, so a
// slow frame does not leave a trail of old moves. Only the last entry is merged: after move,
// click, move all three remain, and the click keeps its place.
void postMouseMove(HWND window, LPARAM lParam)
{
    Queue& shared = queue();
    std::lock_guard guard(shared.lock);
    if (!shared.messages.empty()) {
        MSG& last = shared.messages.back().msg;
        if (last.message == WM_MOUSEMOVE && last.hwnd == window) {
            last.lParam = lParam;
            last.time = timeGetTime();
            return;
        }
    }
    shared.messages.push_back(makeEntry(window, WM_MOUSEMOVE, 0, lParam));
}

LRESULT sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* record = findWindow(window);
    if (!record)
        return 0;
    // The record is not used after the call, because the procedure may destroy its own window.
    WNDPROC proc = record->proc;
    // Counted before the call, so WaitMessage and MsgWaitForMultipleObjects notice anything sent
    // during their pump even though it leaves nothing in the queue.
    ++sentMessages;
    return proc(window, message, wParam, lParam);
}

void dropMessagesFor(HWND window)
{
    Queue& shared = queue();
    std::lock_guard guard(shared.lock);
    std::erase_if(shared.messages, [window](const Entry& entry) { return entry.msg.hwnd == window; });
}

bool shiftWhenTaken()
{
    Queue& shared = queue();
    std::lock_guard guard(shared.lock);
    return shared.shiftOfTaken;
}

void pump()
{
    // A window procedure that peeks while a backend event is being delivered
    // sees the queue as it is; the backend is not entered twice.
    if (pumping)
        return;
    pumping = true;
    // Hooks run in the order they were added, before the backend's events. A hook must not add
    // another here, since growing the vector would break this loop.
    for (auto hook : pumpHooks())
        hook();
    videoBackend().pumpEvents();
    // Cleared before WM_CLOSE is sent, so a window procedure that runs its own message loop while
    // closing can still pump the backend.
    pumping = false;
    if (takeTerminationRequest()) {
        if (Window* main = mainWindow())
            sendMessage(main->handle, WM_CLOSE, 0, 0);
        else
            restoreTerminationRequest();
    }
}

// Pump hooks stay registered, and sentMessages keeps its value because waits only compare it with
// an earlier reading. The last call discards a termination request still pending.
void resetQueue()
{
    Queue& shared = queue();
    std::lock_guard guard(shared.lock);
    shared.messages.clear();
    shared.quitPending = false;
    shared.quitCode = 0;
    shared.shiftOfTaken = false;
    pumping = false;
    takeTerminationRequest();
}

} // namespace wb::user

namespace wb {

// Adding the same hook again has no effect, so it runs once per pump.
void addPumpHook(void (*hook)())
{
    auto& hooks = user::pumpHooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end())
        hooks.push_back(hook);
}

} // namespace wb

using namespace wb::user;

BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg || !validFilter(window) || (removeFlags & ~PM_REMOVE)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    pump();
    // WM_QUIT counts as a message here and gives TRUE; only GetMessageA reports it as FALSE.
    return takeMessage(msg, window, filterMin, filterMax, removeFlags & PM_REMOVE) ? TRUE : FALSE;
}

BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (!msg || !validFilter(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    // Pumping comes first so that backend events can become messages before the queue is searched.
    // If only messages outside the filter wait, they stay queued and the loop sleeps again.
    for (;;) {
        pump();
        if (takeMessage(msg, window, filterMin, filterMax, true))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        wb::videoBackend().waitEvents(INFINITE);
    }
}

BOOL WaitMessage(void)
{
    for (;;) {
        // Read before pump so that a message sent during it shows as a difference. Messages
        // already in the queue also end the wait at once, even if they were peeked at before.
        const uint64_t sentBefore = sentMessages;
        pump();
        if (messageWaiting() || sentMessages != sentBefore)
            return TRUE;
        wb::videoBackend().waitEvents(INFINITE);
    }
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL, DWORD milliseconds, DWORD wakeMask)
{
    // The game waits on its queue alone.
    if (count != 0 || handles || (wakeMask & ~QS_ALLINPUT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    auto& backend = wb::videoBackend();
    const uint32_t start = backend.milliseconds();
    for (;;) {
        const uint64_t sentBefore = sentMessages;
        pump();
        // With no handles to wait for, WAIT_OBJECT_0 plus the count of zero is the value that
        // means input is waiting.
        if (messageWaiting() || sentMessages != sentBefore)
            return WAIT_OBJECT_0;
        if (milliseconds == INFINITE) {
            backend.waitEvents(INFINITE);
            continue;
        }
        // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFFF0 to
        // 0x10 is 32. An early wake only sleeps for the rest, so 100 with 30 gone leaves 70. A
        // timeout of 0 pumps once and returns.
        const uint32_t waited = backend.milliseconds() - start;
        if (waited >= milliseconds)
            return WAIT_TIMEOUT;
        backend.waitEvents(milliseconds - waited);
    }
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null window is allowed and queues a message for no window, which DispatchMessageA later
    // ignores.
    if (window && !windowExists(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (wb::faultInjected("PostMessageA")) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    postMessage(window, message, wParam, lParam);
    return TRUE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Checked here only to set the error; sendMessage itself returns 0 for a missing window
    // without reporting it.
    if (!findWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return sendMessage(window, message, wParam, lParam);
}

// A second call before WM_QUIT is taken replaces the exit code; it does not queue a second quit.
void PostQuitMessage(int exitCode)
{
    Queue& shared = queue();
    {
        std::lock_guard guard(shared.lock);
        shared.quitPending = true;
        shared.quitCode = exitCode;
    }
    wb::videoBackend().wake();
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (!msg || !msg->hwnd)
        return 0;
    return sendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Alt+F4 is the window menu's Close, and Close asks the window to close.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Bit 29 of a key message's lParam is set while Alt is down.
    constexpr LPARAM altHeld = 1 << 29;
    switch (message) {
    case WM_SYSKEYDOWN:
        // Each step goes back through the window's own procedure, WM_SYSKEYDOWN to WM_SYSCOMMAND
        // to WM_CLOSE, so the game can stop the closing at any of them by not passing the message
        // on.
        if (wParam == VK_F4 && (lParam & altHeld))
            SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam itself, so they are masked off before
        // comparing: 0xF063 still means SC_CLOSE, 0xF060.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessageA(window, WM_CLOSE, 0, 0);
        break;
    case WM_CLOSE:
        DestroyWindow(window);
        break;
    default:
        break;
    }
    return 0;
}
