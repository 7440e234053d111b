// The outside world's input as window messages: mouse in client
// coordinates, the close button, and a terminal's interrupt.
#include "user_fixture.h"

#include "headless.h"
#include "input.h"
#include "user/menu_tracking.h"
#include "user/user_state.h"

namespace {

class Input : public UserTest {};

TEST_F(Input, MouseMessagesCarryClientCoordinates)
{
    // The window has a menu bar so that the test would notice client coordinates shifted by the
    // bar's height.
    HWND window = makeWindow(480, 360, smallMenu());
    // Drops the messages that making the window caused, so the counts below are of the input
    // alone.
    received.clear();
    // The last pixel of a 480 by 360 client area, as both coordinates count from 0.
    headless::click(479, 359);
    headless::rightClick(3, 4);
    dispatchAll();
    const auto downs = receivedOf(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].window, window);
    EXPECT_EQ(LOWORD(downs[0].lParam), 479);
    EXPECT_EQ(HIWORD(downs[0].lParam), 359);
    EXPECT_EQ(receivedOf(WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(receivedOf(WM_RBUTTONDOWN).size(), 1u);
    const auto ups = receivedOf(WM_RBUTTONUP);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].lParam, MAKELPARAM(3, 4));
    EXPECT_FALSE(receivedOf(WM_MOUSEMOVE).empty());
}

TEST_F(Input, TheMenuBarsClicksNeverReachTheGame)
{
    makeWindow(640, 480, smallMenu());
    received.clear();
    headless::click(600, -10); // on the bar, right of the titles
    headless::moveMouse(600, -5);
    dispatchAll();
    EXPECT_TRUE(receivedOf(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(receivedOf(WM_LBUTTONUP).empty());
    EXPECT_TRUE(receivedOf(WM_MOUSEMOVE).empty());
}

TEST_F(Input, TheCloseButtonAsksAndTheDefaultDestroys)
{
    HWND window = makeWindow();
    received.clear();
    // Nothing is dispatched after this call, so WM_CLOSE and the destruction it leads to must both
    // have happened by the time it returns.
    headless::closeWindow();
    ASSERT_EQ(receivedOf(WM_CLOSE).size(), 1u);
    EXPECT_EQ(receivedOf(WM_DESTROY).size(), 1u);
    EXPECT_EQ(GetMenu(window), nullptr);
    EXPECT_FALSE(headless::mainWindowState().exists);
}

TEST_F(Input, ATerminalInterruptClosesTheMainWindowOnTheNextPump)
{
    makeWindow();
    received.clear();
    headless::terminalInterrupt();
    EXPECT_TRUE(receivedOf(WM_CLOSE).empty()); // the handler only sets a flag
    MSG msg;
    // Looking at the queue is enough to act on the flag, even with PM_NOREMOVE and no dispatch.
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(receivedOf(WM_CLOSE).size(), 1u);
    EXPECT_EQ(receivedOf(WM_DESTROY).size(), 1u);
}

TEST_F(Input, TheTimeLimitClosesEveryWindow)
{
    makeWindow();
    // The limit is on the headless clock, which the wait below moves forward to 1000.
    headless::setTimeLimit(1000);
    received.clear();
    // With no handles to wait for, WAIT_OBJECT_0 means that messages have come. The wait has no
    // timeout of its own, so the time limit has to end it.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_EQ(headless::now(), 1000u);
    dispatchAll();
    EXPECT_EQ(receivedOf(WM_CLOSE).size(), 1u);
    EXPECT_FALSE(headless::mainWindowState().exists);
}

TEST_F(Input, KeyMessagesCarryTheirTransitionAndRepeat)
{
    makeWindow();
    received.clear();
    wb::keyEvent(1, VK_F5, true);
    wb::keyEvent(1, VK_F5, true); // held: auto-repeat
    wb::keyEvent(1, VK_F5, false);
    dispatchAll();
    const auto downs = receivedOf(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 2u);
    // Bit 30 tells whether the key was already down: clear on the first press, set on the repeat.
    EXPECT_EQ(downs[0].lParam & (1 << 30), 0);
    EXPECT_NE(downs[1].lParam & (1 << 30), 0);
    const auto ups = receivedOf(WM_KEYUP);
    ASSERT_EQ(ups.size(), 1u);
    // A release sets both bit 31 (going up) and bit 30 (was down), so the top two bits read 3. The
    // cast to an unsigned 32-bit value keeps the shift from bringing in sign bits.
    EXPECT_EQ(static_cast<DWORD>(ups[0].lParam) >> 30, 3u);
}

// With Alt held a key is a system key, with or without a menu bar, unless
// it is a title's underlined letter; the default handling of Alt+F4 closes.
TEST_F(Input, KeysWithAltAreSystemKeys)
{
    struct Case {
        const char* name;
        bool menu;
        UINT key;
        size_t systemDowns; // WM_SYSKEYDOWN for the key
        char systemChar;    // WM_SYSCHAR, 0 for none
        bool menuOpens;
        bool closes;
    };
    // Letters give their lower-case character because Shift is not held, and function keys give
    // none. A title's letter is taken by the menu, so the window sees neither the key nor its
    // character.
    const Case cases[] = {
        {"a digit", false, '2', 1, '2', false, false},
        {"a letter", false, 'T', 1, 't', false, false},
        {"Enter", false, VK_RETURN, 1, '\r', false, false},
        {"F2", false, VK_F2, 1, 0, false, false},
        {"F4 closes", false, VK_F4, 1, 0, false, true},
        {"F4 closes with a menu bar", true, VK_F4, 1, 0, false, true},
        {"a letter of no title", true, 'Q', 1, 'q', false, false},
        {"a title's letter opens it", true, 'O', 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh platform for each case.
        ASSERT_NO_FATAL_FAILURE(UserTest::SetUp());
        // The menu is made anew for each case, after the platform has been set up again.
        HWND window = makeWindow(640, 480, c.menu ? smallMenu() : nullptr);
        received.clear();
        headless::pressAltKey(c.key);
        dispatchAll();
        std::vector<Received> downs;
        // Alt's own press can arrive as a system key too, so only the key under test is counted.
        for (const Received& r : receivedOf(WM_SYSKEYDOWN))
            if (r.wParam == c.key)
                downs.push_back(r);
        ASSERT_EQ(downs.size(), c.systemDowns);
        if (!downs.empty()) {
            // Bit 29 is set while Alt is down.
            EXPECT_NE(downs[0].lParam & (1 << 29), 0) << "Alt held";
        }
        // The key must not come a second time as an ordinary key or character.
        EXPECT_TRUE(receivedOf(WM_KEYDOWN).empty());
        EXPECT_TRUE(receivedOf(WM_CHAR).empty());
        const auto chars = receivedOf(WM_SYSCHAR);
        EXPECT_EQ(chars.size(), c.systemChar ? 1u : 0u);
        if (c.systemChar && !chars.empty()) {
            EXPECT_EQ(chars[0].wParam, WPARAM(c.systemChar));
        }
        // The view can be asked for only when there is a bar and the window still exists, because
        // findWindow's result is dereferenced straight away.
        if (c.menu && !c.closes) {
            EXPECT_EQ(wb::user::menuView(*wb::user::findWindow(window)).popupOpen, c.menuOpens);
        }
        // Alt+F4 closes in steps: the default handling turns the key into WM_SYSCOMMAND with
        // SC_CLOSE, that into WM_CLOSE, and that destroys the window. The checks from here on
        // follow each step.
        const auto commands = receivedOf(WM_SYSCOMMAND);
        EXPECT_EQ(commands.size(), c.closes ? 1u : 0u);
        if (c.closes && !commands.empty()) {
            EXPECT_EQ(commands[0].wParam, WPARAM(SC_CLOSE));
        }
        EXPECT_EQ(receivedOf(WM_CLOSE).size(), c.closes ? 1u : 0u);
        EXPECT_EQ(headless::mainWindowState().exists, !c.closes);
    }
}

} // namespace
