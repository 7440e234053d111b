// A windowed primary's picture shows in whatever part of the window is on
// the screen: past the left and top edges, past the right and bottom ones,
// and a window larger than the screen, as the game's window is on a
// 640x480 desktop. The blit itself succeeds wherever the window is.
#include "window_picture.h"
#include "window_surfaces.h"

#include <ddraw.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

LRESULT CALLBACK plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

class WindowOffScreen : public testing::Test {
  protected:
    void SetUp() override { gfxtest::freshWindowPlatform(1280, 1024); }

    void TearDown() override
    {
        for (LPDIRECTDRAWSURFACE surface : {back, primary})
            if (surface)
                surface->Release();
        if (clipper)
            clipper->Release();
        if (directDraw)
            directDraw->Release();
        back = primary = nullptr;
        clipper = nullptr;
        directDraw = nullptr;
        if (window)
            DestroyWindow(window);
        window = nullptr;
        UnregisterClassA("OffScreenTest", GetModuleHandleA(nullptr));
    }

    // The game's windowed display: its style, a menu-less window of that
    // client size with its corner there, the primary cut by a clipper for
    // the window, and a 32-bit back buffer.
    void windowed(int x, int y, int clientWidth, int clientHeight)
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = plainWindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "OffScreenTest";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        RECT frame = {0, 0, clientWidth, clientHeight};
        AdjustWindowRect(&frame, style, FALSE);
        window = CreateWindowExA(WS_EX_APPWINDOW, "OffScreenTest", "Off screen", style, x, y,
                                 frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
        ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
        ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);
        primary = gfxtest::windowedPrimary(directDraw);
        ASSERT_NE(primary, nullptr);
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        desc.dwWidth = static_cast<DWORD>(clientWidth);
        desc.dwHeight = static_cast<DWORD>(clientHeight);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        desc.ddpfPixelFormat.dwSize = sizeof(desc.ddpfPixelFormat);
        desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
        desc.ddpfPixelFormat.dwRGBBitCount = 32;
        desc.ddpfPixelFormat.dwRBitMask = 0xFF0000;
        desc.ddpfPixelFormat.dwGBitMask = 0x00FF00;
        desc.ddpfPixelFormat.dwBBitMask = 0x0000FF;
        ASSERT_EQ(directDraw->CreateSurface(&desc, &back, nullptr), DD_OK);
        ASSERT_EQ(directDraw->CreateClipper(0, &clipper, nullptr), DD_OK);
        ASSERT_EQ(clipper->SetHWnd(0, window), DD_OK);
        ASSERT_EQ(primary->SetClipper(clipper), DD_OK);
    }

    // Each pixel of the back buffer tells where it lies.
    void paintPositions()
    {
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof(desc);
        ASSERT_EQ(back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        for (DWORD y = 0; y < desc.dwHeight; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch);
            for (DWORD x = 0; x < desc.dwWidth; ++x)
                row[x] = position(static_cast<int>(x), static_cast<int>(y));
        }
        ASSERT_EQ(back->Unlock(nullptr), DD_OK);
    }

    static uint32_t position(int x, int y) { return static_cast<uint32_t>((x & 0x3FF) << 12 | (y & 0x3FF) << 2); }

    // Presents the back buffer into the client area, as the game does each
    // frame: a blit to where ClientToScreen puts the client area.
    HRESULT present(int clientWidth, int clientHeight)
    {
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        RECT onScreen = {origin.x, origin.y, origin.x + clientWidth, origin.y + clientHeight};
        return primary->Blt(&onScreen, back, nullptr, DDBLT_WAIT, nullptr);
    }

    // The client points that lie on the screen, from a grid over the client area.
    std::vector<POINT> visiblePoints(int clientWidth, int clientHeight)
    {
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
        std::vector<POINT> points;
        for (int y = 8; y < clientHeight; y += 59)
            for (int x = 8; x < clientWidth; x += 61) {
                const int sx = origin.x + x, sy = origin.y + y;
                if (sx >= 0 && sx < screenWidth && sy >= 0 && sy < screenHeight)
                    points.push_back({x, y});
            }
        return points;
    }

    HWND window = nullptr;
    LPDIRECTDRAW directDraw = nullptr;
    LPDIRECTDRAWSURFACE primary = nullptr;
    LPDIRECTDRAWSURFACE back = nullptr;
    LPDIRECTDRAWCLIPPER clipper = nullptr;
};

TEST_F(WindowOffScreen, ThePictureShowsInTheVisiblePartOfTheWindow)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    struct Place {
        const char* name;
        int x, y, width, height;
    };
    const Place places[] = {
        {"on the screen", 100, 80, 640, 480},
        {"past the left and top edges", -150, -90, 640, 480},
        {"past the right and bottom edges", screenWidth - 300, screenHeight - 200, 640, 480},
        {"larger than the screen", 0, 0, screenWidth + 40, screenHeight + 40},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        ASSERT_NO_FATAL_FAILURE(windowed(place.x, place.y, place.width, place.height));
        paintPositions();
        EXPECT_EQ(present(place.width, place.height), DD_OK);
        gfxtest::waitForTheScreen();
        const std::vector<POINT> points = visiblePoints(place.width, place.height);
        ASSERT_GT(points.size(), 4u);
        int wrong = 0;
        for (const POINT& p : points) {
            const uint32_t got = gfxtest::shownInClient(window, p.x, p.y);
            wrong += got != position(p.x, p.y);
            if (got != position(p.x, p.y) && wrong <= 3)
                ADD_FAILURE() << p.x << "," << p.y << " shows " << std::hex << got << ", not "
                              << position(p.x, p.y);
        }
        EXPECT_EQ(wrong, 0) << "of " << points.size() << " visible points";
        TearDown();
    }
}

} // namespace
