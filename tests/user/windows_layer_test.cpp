// The layer's own window: the frame is the window manager's and the menu bar
// 20 pixels high, what the backend is shown, the display mode, and faults.
#include "user_fixture.h"

#include "faults.h"
#include "headless.h"
#include "screen.h"

namespace {

class LayerWindows : public UserTest {};

TEST_F(LayerWindows, TheFrameIsTheDesktopsAndTheMenuBarTwentyPixels)
{
    for (bool menu : {true, false}) {
        SCOPED_TRACE(menu);
        RECT rect{0, 0, 320, 240};
        ASSERT_TRUE(AdjustWindowRect(&rect, WS_POPUP | WS_CAPTION, menu));
        EXPECT_EQ(rect.bottom - rect.top, 240 + (menu ? 20 : 0));
        EXPECT_EQ(rect.right - rect.left, 320);
        // Made hidden, so that `visible` can be seen to change with ShowWindow.
        HWND window = makeWindow(320, 240, menu ? smallMenu() : nullptr, false);
        POINT origin{0, 0};
        ASSERT_TRUE(ClientToScreen(window, &origin));
        EXPECT_EQ(origin.x, 100);
        // With the bar the client area begins at 50 + 20 = 70; the caption in the style takes no
        // room.
        EXPECT_EQ(origin.y, 50 + (menu ? 20 : 0));
        auto shown = headless::mainWindowState();
        EXPECT_FALSE(shown.visible);
        ShowWindow(window, SW_SHOW);
        shown = headless::mainWindowState();
        EXPECT_TRUE(shown.visible);
        EXPECT_EQ(shown.width, 320);
        EXPECT_EQ(shown.height, 240 + (menu ? 20 : 0));
        // Destroyed in each pass, so that the next one starts without a window.
        DestroyWindow(window);
        EXPECT_FALSE(headless::mainWindowState().exists);
    }
}

TEST_F(LayerWindows, ADraggedWindowsMoveReachesTheWindowProcedure)
{
    HWND window = makeWindow(640, 480, smallMenu());
    // Creation has already recorded a WM_MOVE; without this the count below would be two.
    received.clear();
    headless::dragWindow(300, 200);
    const auto moves = receivedOf(WM_MOVE);
    ASSERT_EQ(moves.size(), 1u);
    // The drag names the window's corner, WM_MOVE the client area's: 200 + 20 for the bar = 220.
    // The outer height is 20 + 480 = 500.
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(300, 220));
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 300);
    EXPECT_EQ(outer.bottom, 200 + 500);
    EXPECT_EQ(headless::mainWindowState().x, 300);
}


TEST_F(LayerWindows, FullScreenWindowFollowsTheDisplayMode)
{
    // Set before the window is made, so that 1600 x 900 covers the whole desktop.
    headless::setDesktopSize(1600, 900);
    ASSERT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1600);
    ASSERT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 900);
    HWND window = CreateWindowExA(WS_EX_TOPMOST, "Test", "Woolblast", WS_POPUP, 0, 0, 1600, 900, nullptr, nullptr,
                                  nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(headless::mainWindowState().fullScreen);

    // The window was made 1600 x 900, yet its client area has to take the size of the mode.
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

    // Zeros give the desktop's own size back: 1600 again.
    wb::setDisplayMode(window, 0, 0, 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1600);
}

TEST_F(LayerWindows, ClientPixelsShowBelowTheMenuBar)
{
    HWND window = makeWindow(320, 240, smallMenu());
    wb::ClientArea area;
    ASSERT_TRUE(wb::windowClientArea(window, &area));
    EXPECT_EQ(area.origin.y, 70);
    std::fill(area.pixels, area.pixels + 320 * 240, 0x00FF00u);
    wb::windowClientChanged(window);
    const auto picture = headless::lastPicture();
    ASSERT_EQ(picture.height, 260);
    // client() counts from the client area's corner and at() from the picture's, so the same (0,
    // 0) is green here and menu bar below.
    EXPECT_EQ(picture.client(0, 0), 0x00FF00u);
    EXPECT_EQ(picture.client(319, 239), 0x00FF00u);
    EXPECT_NE(picture.at(0, 0), 0x00FF00u); // the menu bar
}

TEST_F(LayerWindows, FaultsFailAsThePlatformWould)
{
    wb::injectFault("CreateWindowExA", 0, 1);
    EXPECT_EQ(makeWindow(), nullptr);
    // A successful creation sends WM_MOVE before it returns, so an empty record shows that the
    // failed one stopped short of that.
    EXPECT_TRUE(receivedOf(WM_MOVE).empty());
    EXPECT_NE(makeWindow(), nullptr);

    wb::injectFault("RegisterClassA");
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = recordingProc;
    windowClass.lpszClassName = "Other";
    // The name is new, so the failure comes from the fault and not from a duplicate class.
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
}

} // namespace
