// The message queue's waits, which sleep on the backend's clock instead of
// spinning; pump hooks; and characters made of the backend's keys.
#include "user_fixture.h"

#include "headless.h"
#include "input.h"

#include <mmsystem.h>

#include <thread>

namespace {

class MessageQueueWaits : public UserTest {};

// A pump hook is a plain function without a context argument, so the count has to be a global.
int hookCalls;
void countingHook()
{
    ++hookCalls;
}


TEST_F(MessageQueueWaits, WaitReturnsAtOnceForAWaitingMessage)
{
    HWND window = makeWindow();
    PostMessageA(window, WM_USER, 0, 0);
    const uint32_t start = timeGetTime();
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT), WAIT_OBJECT_0);
    // Exact equality works because the time is the headless backend's, which a wait moves on by
    // what it sleeps.
    EXPECT_EQ(timeGetTime(), start);
}

TEST_F(MessageQueueWaits, WaitSleepsUntilTheTimeoutOrTheNextMessage)
{
    HWND window = makeWindow();
    // Creating and showing a window leaves messages waiting, which would end the wait at once.
    dispatchAll();
    const uint32_t start = timeGetTime();
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(timeGetTime(), start + 50);

    // The clock now stands at start + 50, so this wait could last until start + 100; the post at
    // start + 70 ends it after 20 ms.
    headless::schedule(start + 70, [window] { PostMessageA(window, WM_USER, 0, 0); });
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_EQ(timeGetTime(), start + 70);

    // Only the queue can be waited on.
    HANDLE handle = nullptr;
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &handle, FALSE, 50, QS_ALLINPUT), WAIT_FAILED);
}

TEST_F(MessageQueueWaits, GetMessageAndWaitMessageBlockUntilSomethingArrives)
{
    HWND window = makeWindow();
    dispatchAll();
    headless::schedule(5000, [window] { PostMessageA(window, WM_USER, 9, 0); });
    // WaitMessage leaves the message in the queue for the GetMessageA below. The later GetMessageA
    // has to do the waiting itself, from 5000 to 6000.
    EXPECT_TRUE(WaitMessage());
    EXPECT_EQ(timeGetTime(), 5000u);
    MSG msg;
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.wParam, 9u);
    headless::schedule(6000, [window] { PostMessageA(window, WM_USER, 10, 0); });
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.wParam, 10u);
    EXPECT_EQ(timeGetTime(), 6000u);
}

TEST_F(MessageQueueWaits, AnotherThreadsPostEndsTheWait)
{
    HWND window = makeWindow();
    dispatchAll();
    // The poster sleeps in real time, so the wait has to as well.
    headless::useRealClock(true);
    std::thread poster([window] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        PostMessageA(window, WM_USER, 0, 0);
    });
    const uint32_t start = timeGetTime();
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_ALLINPUT), WAIT_OBJECT_0);
    // Well below the 5000 ms timeout, yet with room for a slow machine after the 30 ms sleep.
    EXPECT_LT(timeGetTime() - start, 4000u);
    poster.join();
}

TEST_F(MessageQueueWaits, PumpHooksRunEachTimeTheQueueIsPumped)
{
    wb::addPumpHook(countingHook);
    wb::addPumpHook(countingHook); // once is enough
    hookCalls = 0;
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(hookCalls, 1);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    // The wait may pump more than once before it times out, so no exact count is asked.
    EXPECT_GE(hookCalls, 2);
}

TEST_F(MessageQueueWaits, TranslateMessageMakesCharactersOfTheBackendsKeys)
{
    struct Case {
        UINT key;
        bool shift;
        WPARAM character; // 0: none
    };
    const Case cases[] = {
        {'T', false, 't'},      {'T', true, 'T'},  {'1', false, '1'},   {'1', true, '!'},
        {VK_SPACE, false, ' '}, {VK_F2, false, 0}, {VK_LEFT, false, 0}, {VK_ESCAPE, false, 0x1B},
    };
    HWND window = makeWindow();
    const int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        received.clear();
        if (c.shift)
            wb::keyEvent(id, VK_SHIFT, true);
        wb::keyEvent(id, c.key, true);
        wb::keyEvent(id, c.key, false);
        if (c.shift)
            wb::keyEvent(id, VK_SHIFT, false);
        // Shift is up again before anything is dispatched, so a capital T comes out only when the
        // state at the key press counts, not the latest.
        dispatchAll();
        // Shift's own key-down is among these, so the key is searched for instead of expecting one
        // message.
        const auto downs = receivedOf(WM_KEYDOWN);
        bool keyFound = false;
        for (const Received& down : downs)
            keyFound |= down.wParam == c.key && down.window == window;
        EXPECT_TRUE(keyFound);
        expectCharacter(c.character);
        EXPECT_FALSE(receivedOf(WM_KEYUP).empty());
    }
}

} // namespace
