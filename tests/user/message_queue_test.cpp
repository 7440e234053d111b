// The message queue: order, filters, WM_QUIT, sending and dispatching, and
// the default handling of a window's close.
#include "user_fixture.h"

namespace {

class MessageQueue : public UserTest {};

// A hidden window: a shown one has its painting to come as well.
TEST_F(MessageQueue, PostedMessagesComeInOrderAndQuitComesLast)
{
    HWND window = makeWindow(640, 480, nullptr, false);
    PostQuitMessage(7);
    PostMessageA(window, WM_USER, 1, 0);
    PostMessageA(window, WM_USER + 1, 2, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2u);
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.wParam, 1u);
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, DispatchAndSendReachTheWindowProcedure)
{
    HWND window = makeWindow();
    received.clear();
    EXPECT_EQ(SendMessageA(window, WM_USER, 3, 4), 0);
    PostMessageA(window, WM_USER + 2, 5, 6);
    dispatchAll();
    // Windows sends the window messages of its own (painting among them).
    std::vector<Received> ours;
    for (const Received& entry : received)
        if (entry.message >= WM_USER)
            ours.push_back(entry);
    ASSERT_EQ(ours.size(), 2u);
    EXPECT_EQ(ours[0].message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(ours[1].lParam, 6);
    EXPECT_FALSE(PostMessageA(reinterpret_cast<HWND>(0x5000), WM_USER, 0, 0));
}

// Alt+F4 is the window menu's Close, Close asks the window to close, and a
// window left to the default handling closes by being destroyed.
TEST_F(MessageQueue, TheDefaultHandlingOfAltF4DestroysTheWindow)
{
    HWND window = makeWindow();
    received.clear();
    SendMessageA(window, WM_SYSKEYDOWN, VK_F4, 1 << 29);
    dispatchAll();
    const auto commands = receivedOf(WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam & 0xFFF0, static_cast<WPARAM>(SC_CLOSE));
    EXPECT_EQ(receivedOf(WM_CLOSE).size(), 1u);
    EXPECT_EQ(receivedOf(WM_DESTROY).size(), 1u);
    EXPECT_FALSE(DestroyWindow(window)) << "already gone";

    // Without Alt held F4 is no system key, and other keys close nothing.
    HWND other = makeWindow();
    received.clear();
    SendMessageA(other, WM_SYSKEYDOWN, VK_F4, 0);
    SendMessageA(other, WM_SYSKEYDOWN, VK_F2, 1 << 29);
    dispatchAll();
    EXPECT_TRUE(receivedOf(WM_CLOSE).empty());
    EXPECT_TRUE(DestroyWindow(other));
}

// A key posted as the keyboard would send it (with its scan code, no Shift
// held) is made a character by TranslateMessage, after the key itself.
TEST_F(MessageQueue, TranslateMessageMakesCharactersOfPrintableKeys)
{
    struct Case {
        UINT key;
        unsigned scanCode;
        WPARAM character; // 0: none
    };
    const Case cases[] = {
        {'T', 0x14, 't'}, {'1', 0x02, '1'}, {VK_SPACE, 0x39, ' '}, {VK_ESCAPE, 0x01, 0x1B}, {VK_F2, 0x3C, 0},
    };
    HWND window = makeWindow(640, 480, nullptr, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        received.clear();
        PostMessageA(window, WM_KEYDOWN, c.key, static_cast<LPARAM>(1 | c.scanCode << 16));
        dispatchAll();
        const auto downs = receivedOf(WM_KEYDOWN);
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0].wParam, c.key);
        expectCharacter(c.character);
    }
}

} // namespace
