// Window classes, windows and their geometry, and the screen's client areas.
#include "user_fixture.h"

#include "faults.h"
#include "screen.h"

#include <climits>
#include <string>

namespace {

class Windows : public UserTest {};

TEST_F(Windows, ClassNamesAreUniqueAndOutliveNoWindow)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = recordingProc;
    windowClass.lpszClassName = "TEST"; // names ignore case
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    HWND window = makeWindow();
    // A class cannot be unregistered while one of its windows exists. Once the window is destroyed
    // it can, under a name in other case, and a second attempt finds nothing.
    EXPECT_FALSE(UnregisterClassA("Test", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClassA("test", nullptr));
    EXPECT_FALSE(UnregisterClassA("Test", nullptr));
    EXPECT_EQ(CreateWindowExA(0, "Test", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

TEST_F(Windows, CreationSendsTheClientOriginBeforeReturning)
{
    // The window is not shown, so the one WM_MOVE recorded comes from its creation.
    HWND window = makeWindow(640, 480, smallMenu(), false);
    ASSERT_NE(window, nullptr);
    const auto moves = receivedOf(WM_MOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].window, window);
    // The menu bar lies between the window's corner and the client area.
    EXPECT_EQ(LOWORD(moves[0].lParam), 100);
    EXPECT_EQ(HIWORD(moves[0].lParam), 50 + 20);
    EXPECT_FALSE(headless::mainWindowState().visible);
}

TEST_F(Windows, GeometryWithAndWithoutMenu)
{
    struct Case {
        bool menu;
        int clientWidth, clientHeight;
    };
    for (const Case& c : {Case{true, 640, 480}, Case{true, 320, 240}, Case{false, 480, 360}}) {
        SCOPED_TRACE(c.clientWidth);
        RECT rect{0, 0, c.clientWidth, c.clientHeight};
        ASSERT_TRUE(AdjustWindowRect(&rect, WS_POPUP | WS_CAPTION, c.menu));
        // Only the menu bar adds to the size: the caption style is set but takes no room in the
        // rectangle.
        EXPECT_EQ(rect.bottom - rect.top, c.clientHeight + (c.menu ? 20 : 0));
        EXPECT_EQ(rect.right - rect.left, c.clientWidth);

        HWND window = makeWindow(c.clientWidth, c.clientHeight, c.menu ? smallMenu() : nullptr);
        RECT client, outer;
        ASSERT_TRUE(GetClientRect(window, &client));
        EXPECT_EQ(client.right, c.clientWidth);
        EXPECT_EQ(client.bottom, c.clientHeight);
        ASSERT_TRUE(GetWindowRect(window, &outer));
        EXPECT_EQ(outer.left, 100);
        EXPECT_EQ(outer.top, 50);
        EXPECT_EQ(outer.bottom, 50 + c.clientHeight + (c.menu ? 20 : 0));
        POINT point{5, 7};
        ASSERT_TRUE(ClientToScreen(window, &point));
        EXPECT_EQ(point.x, 105);
        // The client's row 7 lies at 50 + 7 = 57 on the screen, or at 77 below a menu bar.
        EXPECT_EQ(point.y, 57 + (c.menu ? 20 : 0));
        const auto shown = headless::mainWindowState();
        EXPECT_EQ(shown.width, c.clientWidth);
        EXPECT_EQ(shown.height, c.clientHeight + (c.menu ? 20 : 0));
        // The backend reports on one main window, so each case's window goes before the next is
        // made.
        DestroyWindow(window);
    }
}

TEST_F(Windows, MovesReachTheWindowProcedure)
{
    HWND window = makeWindow(640, 480, smallMenu());
    received.clear();
    // SWP_NOSIZE makes the zero width and height ignored, so only the corner moves, to (0, 0).
    ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    headless::dragWindow(300, 200);
    const auto moves = receivedOf(WM_MOVE);
    ASSERT_EQ(moves.size(), 2u);
    // WM_MOVE carries the client origin, x in the low word and y in the high one. It lies 20 rows
    // below the corner, so a drag to (300, 200) reports (300, 220).
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(0, 20));
    EXPECT_EQ(moves[1].lParam, MAKELPARAM(300, 220));
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 300);
    // The outer height is 480 client rows and 20 of menu bar.
    EXPECT_EQ(outer.bottom, 200 + 500);
    EXPECT_EQ(headless::mainWindowState().x, 300);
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

TEST_F(Windows, FullScreenWindowFollowsTheDisplayMode)
{
    headless::setDesktopSize(1600, 900);
    ASSERT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1600);
    ASSERT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 900);
    // A window without a menu that covers the whole desktop counts as full screen once shown.
    HWND window = CreateWindowExA(WS_EX_TOPMOST, "Test", "Woolblast", WS_POPUP, 0, 0, 1600, 900, nullptr, nullptr,
                                  nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(headless::mainWindowState().fullScreen);

    // The window was made at 1600 by 900, but its client area and the full-screen metrics take the
    // size of the new mode.
    wb::setDisplayMode(window, 640, 480, 16);
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 480);
    wb::ClientArea area;
    ASSERT_TRUE(wb::windowClientArea(window, &area));
    EXPECT_EQ(area.width, 640);
    EXPECT_EQ(area.height, 480);
    EXPECT_EQ(area.origin.x, 0);
    EXPECT_EQ(area.origin.y, 0);

    area.pixels[0] = 0x123456;
    wb::windowClientChanged(window);
    const auto picture = headless::lastPicture();
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.menuBarHeight, 0);
    EXPECT_EQ(picture.client(0, 0), 0x123456u);

    // Zeros end the display mode, and the metrics return to the desktop's size.
    wb::setDisplayMode(window, 0, 0, 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1600);
}

TEST_F(Windows, ClientPixelsShowBelowTheMenuBar)
{
    HWND window = makeWindow(320, 240, smallMenu());
    wb::ClientArea area;
    ASSERT_TRUE(wb::windowClientArea(window, &area));
    // The window's top at 50 and the 20 rows of the bar.
    EXPECT_EQ(area.origin.y, 70);
    std::fill(area.pixels, area.pixels + 320 * 240, 0x00FF00u);
    wb::windowClientChanged(window);
    const auto picture = headless::lastPicture();
    // 240 client rows below 20 of menu bar. client() counts from below the bar and at() from the
    // top of the picture, so at(0, 0) lies in the bar.
    ASSERT_EQ(picture.height, 260);
    EXPECT_EQ(picture.client(0, 0), 0x00FF00u);
    EXPECT_EQ(picture.client(319, 239), 0x00FF00u);
    EXPECT_NE(picture.at(0, 0), 0x00FF00u); // the menu bar
}

TEST_F(Windows, DestroyingSendsDestroyAndTakesTheMenu)
{
    HMENU menu = smallMenu();
    HWND window = makeWindow(640, 480, menu);
    // Left undispatched on purpose: destroying the window has to take it out of the queue, as the
    // empty PeekMessageA below shows.
    PostMessageA(window, WM_USER, 0, 0);
    received.clear();
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_EQ(receivedOf(WM_DESTROY).size(), 1u);
    // The menu went with its window, so its handle finds nothing and the state is -1.
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_FALSE(headless::mainWindowState().exists);
    // The handle is no longer valid, so destroying it again fails.
    EXPECT_FALSE(DestroyWindow(window));
    // What was posted to it is gone with it.
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetMenu(window), nullptr);
}

TEST_F(Windows, FaultsFailAsThePlatformWould)
{
    // Fails one creation only; the same call succeeds further down. The failed one must not have
    // sent WM_MOVE.
    wb::injectFault("CreateWindowExA", 0, 1);
    EXPECT_EQ(makeWindow(), nullptr);
    EXPECT_TRUE(receivedOf(WM_MOVE).empty());
    EXPECT_NE(makeWindow(), nullptr);

    wb::injectFault("RegisterClassA");
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = recordingProc;
    // A new name, so that the failure comes from the fault and not from the class "Test" being
    // registered already.
    windowClass.lpszClassName = "Other";
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
}

} // namespace
