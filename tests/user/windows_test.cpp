// Window classes, windows and their geometry, and destroying them.
#include "user_fixture.h"

#include <climits>
#include <string>

namespace {

class Windows : public UserTest {};

TEST_F(Windows, ClassNamesAreUniqueAndOutliveNoWindow)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = recordingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TEST"; // names ignore case
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    HWND window = makeWindow();
    EXPECT_FALSE(UnregisterClassA("Test", GetModuleHandleA(nullptr)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClassA("test", GetModuleHandleA(nullptr)));
    EXPECT_FALSE(UnregisterClassA("Test", GetModuleHandleA(nullptr)));
    EXPECT_EQ(CreateWindowExA(0, "Test", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                              nullptr),
              nullptr);
    // Windows says one, Wine the other; the layer says what Windows does.
    EXPECT_TRUE(GetLastError() == ERROR_CANNOT_FIND_WND_CLASS || GetLastError() == ERROR_CLASS_DOES_NOT_EXIST)
        << GetLastError();
}

// Where the client area lies on the screen, which the game reads to place
// its picture: ClientToScreen's answer, also what WM_MOVE carries.
POINT clientOrigin(HWND window)
{
    POINT origin{0, 0};
    EXPECT_TRUE(ClientToScreen(window, &origin));
    return origin;
}

TEST_F(Windows, CreationSendsTheClientOriginBeforeReturning)
{
    HWND window = makeWindow(640, 480, smallMenu(), false);
    ASSERT_NE(window, nullptr);
    const auto moves = receivedOf(WM_MOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].window, window);
    const POINT origin = clientOrigin(window);
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(origin.x, origin.y));
    // The menu bar lies between the window's corner and the client area.
    EXPECT_GE(origin.x, 100);
    EXPECT_GE(origin.y, 50 + 15);
}

// The window is the client area grown by what AdjustWindowRect adds for the
// style and the menu bar, wherever the platform draws those.
TEST_F(Windows, GeometryWithAndWithoutMenu)
{
    struct Case {
        bool menu;
        int clientWidth, clientHeight;
    };
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    for (const Case& c : {Case{true, 640, 480}, Case{true, 320, 240}, Case{false, 480, 360}}) {
        SCOPED_TRACE(c.clientWidth);
        RECT frame{0, 0, c.clientWidth, c.clientHeight};
        ASSERT_TRUE(AdjustWindowRect(&frame, style, c.menu));
        EXPECT_LE(frame.left, 0);
        EXPECT_LT(frame.top, c.menu ? -15 : 1);
        HWND window = makeWindow(c.clientWidth, c.clientHeight, c.menu ? smallMenu() : nullptr);
        RECT client, outer;
        ASSERT_TRUE(GetClientRect(window, &client));
        EXPECT_EQ(client.left, 0);
        EXPECT_EQ(client.top, 0);
        EXPECT_EQ(client.right, c.clientWidth);
        EXPECT_EQ(client.bottom, c.clientHeight);
        ASSERT_TRUE(GetWindowRect(window, &outer));
        EXPECT_EQ(outer.left, 100);
        EXPECT_EQ(outer.top, 50);
        EXPECT_EQ(outer.right - outer.left, frame.right - frame.left);
        EXPECT_EQ(outer.bottom - outer.top, frame.bottom - frame.top);
        POINT point{5, 7};
        ASSERT_TRUE(ClientToScreen(window, &point));
        EXPECT_EQ(point.x, 100 - frame.left + 5);
        EXPECT_EQ(point.y, 50 - frame.top + 7);
        DestroyWindow(window);
    }
}

TEST_F(Windows, MovesReachTheWindowProcedure)
{
    HWND window = makeWindow(640, 480, smallMenu());
    RECT before;
    GetWindowRect(window, &before);
    received.clear();
    ASSERT_TRUE(SetWindowPos(window, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    const auto moves = receivedOf(WM_MOVE);
    ASSERT_EQ(moves.size(), 1u);
    const POINT origin = clientOrigin(window);
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(origin.x, origin.y));
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 30);
    EXPECT_EQ(outer.top, 40);
    EXPECT_EQ(outer.right - outer.left, before.right - before.left);
    EXPECT_EQ(outer.bottom - outer.top, before.bottom - before.top);
}

// Corners at the ends of the coordinates: the far edges and the client
// origin stay representable, and the window keeps its size.
TEST_F(Windows, ExtremeCornersKeepTheWholeWindowInTheCoordinates)
{
    const POINT corners[] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX - 100, INT_MIN + 5}};
    for (const POINT corner : corners) {
        SCOPED_TRACE(std::to_string(corner.x) + "," + std::to_string(corner.y));
        HWND window = CreateWindowExA(0, "Test", "", WS_POPUP, corner.x, corner.y, 640, 500, nullptr, smallMenu(),
                                      nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        // The first pass checks the corner given at creation, the second one given by a move. The
        // move swaps the two coordinates, so the third corner also tries INT_MIN + 5 across and
        // INT_MAX - 100 down.
        for (bool moved : {false, true}) {
            if (moved) {
                ASSERT_TRUE(SetWindowPos(window, nullptr, corner.y, corner.x, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
            }
            RECT outer;
            ASSERT_TRUE(GetWindowRect(window, &outer));
            EXPECT_EQ(outer.right - outer.left, 640);
            EXPECT_EQ(outer.bottom - outer.top, 500);
            // The window may be pulled back but not pushed on. At INT_MAX its right edge would
            // overflow, so the left edge can be INT_MAX - 640 at most; at INT_MIN nothing lower
            // exists, so it has to stay.
            EXPECT_LE(outer.left, moved ? corner.y : corner.x);
            POINT origin{0, 0};
            ASSERT_TRUE(ClientToScreen(window, &origin));
            EXPECT_EQ(origin.y, outer.top + 20);
        }
        DestroyWindow(window);
    }
}

TEST_F(Windows, DestroyingSendsDestroyAndTakesTheMenu)
{
    HMENU menu = smallMenu();
    HWND window = makeWindow(640, 480, menu);
    PostMessageA(window, WM_USER, 0, 0);
    received.clear();
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_EQ(receivedOf(WM_DESTROY).size(), 1u);
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_FALSE(DestroyWindow(window));
    // What was posted to it is gone with it.
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetMenu(window), nullptr);
}

} // namespace
