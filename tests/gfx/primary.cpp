// The primary surface and the windows: a windowed primary draws into the
// client area of its clipper's window, cut to it; an exclusive primary
// flips its back buffer into the full-screen window, through the palette
// at 8 bits.
#include "surfaces.h"
#include "window_surfaces.h"

#include "faults.h"
#include "gfx/controls.h"
#include "headless.h"
#include "kernels.h"
#include "screen.h"

#include <windows.h>

namespace {

using gfxtest::fill;
using gfxtest::pixelAt;
using gfxtest::setPixelAt;

LRESULT CALLBACK plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

class Primary : public testing::Test {
  protected:
    HWND window = nullptr;
    LPDIRECTDRAW directDraw = nullptr;
    LPDIRECTDRAWSURFACE primary = nullptr;
    LPDIRECTDRAWSURFACE back = nullptr;
    LPDIRECTDRAWCLIPPER clipper = nullptr;
    POINT origin{};

    void SetUp() override
    {
        headless::install();
        wb::clearSurfaceControls();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = plainWindowProc;
        windowClass.lpszClassName = "GfxTest";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
    }

    void TearDown() override
    {
        closeDisplay();
        UnregisterClassA("GfxTest", nullptr);
        wb::clearFaults();
        wb::clearSurfaceControls();
    }

    void closeDisplay()
    {
        for (LPDIRECTDRAWSURFACE* surface : {&back, &primary})
            if (*surface)
                (*surface)->Release();
        back = primary = nullptr;
        if (clipper)
            clipper->Release();
        clipper = nullptr;
        if (directDraw) {
            directDraw->RestoreDisplayMode();
            directDraw->Release();
        }
        directDraw = nullptr;
        if (window)
            DestroyWindow(window);
        window = nullptr;
    }

    void openWindow(int clientWidth, int clientHeight)
    {
        DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        RECT frame = {0, 0, clientWidth, clientHeight};
        AdjustWindowRect(&frame, style, FALSE);
        window = CreateWindowExA(0, "GfxTest", "Gfx", style, 100, 80, frame.right - frame.left,
                                 frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        origin = {0, 0};
        ClientToScreen(window, &origin);
    }

    LPDIRECTDRAWSURFACE offscreen(int width, int height) { return gfxtest::offscreen(directDraw, width, height); }

    // The windowed display as the game builds it.
    void windowed(int clientWidth, int clientHeight)
    {
        openWindow(clientWidth, clientHeight);
        ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
        ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);
        primary = gfxtest::windowedPrimary(directDraw);
        ASSERT_NE(primary, nullptr);
        back = offscreen(640, 480);
        ASSERT_EQ(directDraw->CreateClipper(0, &clipper, nullptr), DD_OK);
        ASSERT_EQ(clipper->SetHWnd(0, window), DD_OK);
        ASSERT_EQ(primary->SetClipper(clipper), DD_OK);
    }

    // The full-screen display: exclusive access, a flipping pair.
    void fullScreen(int bits)
    {
        window = CreateWindowExA(WS_EX_TOPMOST, "GfxTest", "Gfx", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXFULLSCREEN),
                                 GetSystemMetrics(SM_CYFULLSCREEN), nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
        ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
        ASSERT_EQ(directDraw->SetDisplayMode(640, 480, static_cast<DWORD>(bits)), DD_OK);
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = 1;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        ASSERT_EQ(directDraw->CreateSurface(&desc, &primary, nullptr), DD_OK);
        DDSCAPS caps = {DDSCAPS_BACKBUFFER};
        ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
    }

    uint32_t shown(int x, int y) { return headless::lastPicture().client(x, y); }
};

// A picture whose every pixel tells where it came from.
void paintPositions(LPDIRECTDRAWSURFACE surface)
{
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch);
        for (DWORD x = 0; x < desc.dwWidth; ++x)
            row[x] = (x << 12 | y) & 0xFFFFFF;
    }
    surface->Unlock(nullptr);
}

uint32_t position(int x, int y)
{
    return static_cast<uint32_t>(x << 12 | y) & 0xFFFFFF;
}

TEST_F(Primary, CopiesIntoTheClientAreaCutAtEveryEdge)
{
    windowed(640, 480);
    paintPositions(back);
    RECT present = {origin.x, origin.y, origin.x + 640, origin.y + 480};
    ASSERT_EQ(primary->Blt(&present, back, nullptr, 0, nullptr), DD_OK);
    for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 240}})
        EXPECT_EQ(shown(x, y), position(x, y)) << x << "," << y;

    // Shifted past each edge: what stays inside lands where it should, the
    // rest is cut off and what was shown before stays.
    struct Shift {
        int dx, dy;
    } shifts[] = {{-50, 0}, {50, 0}, {0, -50}, {0, 50}, {-700, 0}};
    for (const Shift& shift : shifts) {
        SCOPED_TRACE(testing::Message() << shift.dx << "," << shift.dy);
        ASSERT_EQ(fill(back, nullptr, 0), DD_OK);
        ASSERT_EQ(primary->Blt(&present, back, nullptr, 0, nullptr), DD_OK);
        paintPositions(back);
        RECT moved = {present.left + shift.dx, present.top + shift.dy, present.right + shift.dx,
                      present.bottom + shift.dy};
        ASSERT_EQ(primary->Blt(&moved, back, nullptr, 0, nullptr), DD_OK);
        for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 240}}) {
            int sx = x - shift.dx, sy = y - shift.dy;
            bool inside = sx >= 0 && sx < 640 && sy >= 0 && sy < 480;
            EXPECT_EQ(shown(x, y), inside ? position(sx, sy) : 0u) << x << "," << y;
        }
    }
}

TEST_F(Primary, ShrinksIntoMediumAndSmallWindows)
{
    for (auto [width, height] : {std::pair{480, 360}, {320, 240}}) {
        SCOPED_TRACE(width);
        windowed(width, height);
        ASSERT_EQ(fill(back, nullptr, 0xFFFFFF), DD_OK);
        RECT line = {0, 200, 640, 201};
        ASSERT_EQ(fill(back, &line, 0), DD_OK);
        RECT present = {origin.x, origin.y, origin.x + width, origin.y + height};
        ASSERT_EQ(primary->Blt(&present, back, nullptr, 0, nullptr), DD_OK);
        EXPECT_EQ(shown(0, 0), 0xFFFFFFu);
        EXPECT_EQ(shown(width - 1, height - 1), 0xFFFFFFu);
        // The one-pixel black line survives as a darker row.
        int row = 200 * height / 480;
        EXPECT_LT(shown(width / 2, row) & 0xFF, 0xC0u);

        // The slide-in keeps the unscaled offset: its top is cut by the clipper.
        RECT sliding = {origin.x, origin.y - 120, origin.x + width, origin.y + height - 120};
        ASSERT_EQ(fill(back, nullptr, 0x0000FF), DD_OK);
        ASSERT_EQ(primary->Blt(&sliding, back, nullptr, 0, nullptr), DD_OK);
        EXPECT_EQ(shown(0, 0), 0x0000FFu);
        EXPECT_EQ(shown(0, height - 121), 0x0000FFu);
        EXPECT_EQ(shown(0, height - 1), 0xFFFFFFu);
        closeDisplay();
    }
}

TEST_F(Primary, WhollyCutCopyIsHarmlessAndPrimaryRulesHold)
{
    windowed(640, 480);
    // The first slide-in frame lies wholly above the client area.
    RECT above = {origin.x, origin.y - 480, origin.x + 640, origin.y};
    EXPECT_EQ(primary->Blt(&above, back, nullptr, 0, nullptr), DD_OK);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    EXPECT_EQ(primary->Lock(nullptr, &desc, 0, nullptr), DDERR_UNSUPPORTED);
    HDC dc = nullptr;
    EXPECT_EQ(primary->GetDC(&dc), DDERR_CANTCREATEDC);
    EXPECT_EQ(primary->Flip(nullptr, 0), DDERR_NOTFLIPPABLE);
    EXPECT_EQ(directDraw->SetDisplayMode(640, 480, 16), DDERR_NOEXCLUSIVEMODE);
    wb::answerBusy(1);
    EXPECT_EQ(primary->Blt(nullptr, back, nullptr, 0, nullptr), DDERR_WASSTILLDRAWING);
    wb::loseSurfaces();
    EXPECT_EQ(primary->Blt(nullptr, back, nullptr, 0, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(primary->Restore(), DD_OK);
    EXPECT_EQ(back->Restore(), DD_OK);
    EXPECT_EQ(primary->Blt(nullptr, back, nullptr, 0, nullptr), DD_OK);
}

TEST_F(Primary, FlipsAtSixteenBits)
{
    fullScreen(16);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(back->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_EQ(desc.dwWidth, 640u);
    EXPECT_EQ(desc.dwHeight, 480u);
    EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, 16u);
    EXPECT_EQ(desc.ddpfPixelFormat.dwRBitMask, 0xF800u);
    // Off-screen surfaces take the display's format.
    LPDIRECTDRAWSURFACE pool = offscreen(10, 10);
    ASSERT_EQ(pool->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, 16u);
    pool->Release();

    ASSERT_EQ(fill(back, nullptr, 0xFFFF), DD_OK);
    RECT red = {10, 10, 20, 20};
    ASSERT_EQ(fill(back, &red, 0xF800), DD_OK);
    ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);
    EXPECT_EQ(shown(0, 0), 0xFFFFFFu);
    EXPECT_EQ(shown(15, 15), 0xFF0000u);
    EXPECT_EQ(shown(639, 479), 0xFFFFFFu);
    // The back buffer now holds what was shown before.
    EXPECT_EQ(pixelAt(back, 15, 15), 0u);
    ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);
    EXPECT_EQ(shown(15, 15), 0u);
    EXPECT_EQ(pixelAt(back, 15, 15), 0xF800u);

    // A copy to the primary is shown at once too (the slide-in in full screen).
    ASSERT_EQ(directDraw->CreateClipper(0, &clipper, nullptr), DD_OK);
    ASSERT_EQ(clipper->SetHWnd(0, window), DD_OK);
    ASSERT_EQ(primary->SetClipper(clipper), DD_OK);
    LPDIRECTDRAWSURFACE picture = offscreen(640, 480);
    ASSERT_EQ(fill(picture, nullptr, 0x001F), DD_OK);
    RECT sliding = {0, -400, 640, 80};
    ASSERT_EQ(primary->Blt(&sliding, picture, nullptr, 0, nullptr), DD_OK);
    EXPECT_EQ(shown(0, 79), 0x0000FFu);
    EXPECT_NE(shown(0, 80), 0x0000FFu);
    picture->Release();

    wb::loseSurfaces();
    EXPECT_EQ(primary->Flip(nullptr, 0), DDERR_SURFACELOST);
    ASSERT_EQ(primary->Restore(), DD_OK);
    EXPECT_EQ(back->IsLost(), DD_OK); // restored with its front
    EXPECT_EQ(primary->Flip(nullptr, 0), DD_OK);
}

// Every 16-bit colour, at every position of the flip's eight- and
// sixteen-pixel steps and in its last pixels, through each kernel choice:
// each channel's bits repeated below themselves.
TEST_F(Primary, FlipShowsEverySixteenBitColour)
{
    fullScreen(16);
    for (const bool baseline : gfxtest::baselineChoices) {
        SCOPED_TRACE(gfxtest::kernelName(baseline));
        const gfxtest::KernelChoice kernels(baseline);
        // A different picture each time, so every row changes.
        const auto colour = [&](int x, int y) { return static_cast<uint16_t>((y * 640 + x) * 7 + baseline); };
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof(desc);
        ASSERT_EQ(back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch)[x] = colour(x, y);
        ASSERT_EQ(back->Unlock(nullptr), DD_OK);
        ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);
        const headless::Picture picture = headless::lastPicture();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const uint32_t pixel = colour(x, y), red = pixel >> 11, green = (pixel >> 5) & 63, blue = pixel & 31;
                const uint32_t expected =
                    (red << 3 | red >> 2) << 16 | (green << 2 | green >> 4) << 8 | (blue << 3 | blue >> 2);
                ASSERT_EQ(picture.client(x, y), expected) << x << "," << y;
            }
    }
}

using Bands = std::vector<std::pair<int, int>>;

// The client area is the window's own surface: a copy that changes nothing
// hands the window system nothing, and changed rows go as bands (short gaps
// joined), at every size.
TEST_F(Primary, OnlyChangedRowsReachTheWindowSystem)
{
    struct Case {
        int width;
        Bands whole, oneRow, twoPlaces;
    };
    // Back buffer rows 100, and 101 to 103 with 400: each size's rows under them.
    const Case cases[] = {
        {640, {{0, 480}}, {{100, 101}}, {{101, 104}, {400, 401}}},
        {480, {{0, 360}}, {{75, 76}}, {{75, 78}, {300, 301}}},
        {320, {{0, 240}}, {{50, 51}}, {{50, 52}, {200, 201}}},
    };
    for (const bool baseline : gfxtest::baselineChoices)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << gfxtest::kernelName(baseline) << ", " << c.width);
            const gfxtest::KernelChoice kernels(baseline);
            windowed(c.width, c.width * 3 / 4);
            paintPositions(back);
            RECT present = {origin.x, origin.y, origin.x + c.width, origin.y + c.width * 3 / 4};
            ASSERT_EQ(primary->Blt(&present, back, nullptr, 0, nullptr), DD_OK);
            EXPECT_EQ(headless::shownBands(), c.whole);
            ASSERT_EQ(primary->Blt(&present, back, nullptr, 0, nullptr), DD_OK);
            EXPECT_EQ(headless::shownBands(), Bands{});
            setPixelAt(back, 7, 100, 0xFFFFFF);
            ASSERT_EQ(primary->Blt(&present, back, nullptr, 0, nullptr), DD_OK);
            EXPECT_EQ(headless::shownBands(), c.oneRow);
            for (int y : {101, 103, 400})
                setPixelAt(back, 7, y, 0xFFFFFF);
            ASSERT_EQ(primary->Blt(&present, back, nullptr, 0, nullptr), DD_OK);
            EXPECT_EQ(headless::shownBands(), c.twoPlaces);
            const auto picture = headless::lastPicture();
            ASSERT_EQ(picture.width, c.width);
            for (auto [x, y] : {std::pair{0, 0}, {c.width - 1, c.width * 3 / 4 - 1}})
                EXPECT_EQ(picture.client(x, y), shown(x, y));
            if (c.width == 640) {
                EXPECT_EQ(shown(7, 400), 0xFFFFFFu);
            }
            closeDisplay();
        }
}

// Super Size! on a screen of a whole multiple: the picture is enlarged
// straight into the screen's surface between black bars, and a flip shows
// only the screen rows under the picture rows that changed.
TEST_F(Primary, FullScreenEnlargesIntoTheScreenAndShowsOnlyChangedRows)
{
    headless::setDesktopSize(1280, 1024);
    headless::giveScreenSurfaces();
    fullScreen(16);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch)[x] =
                static_cast<uint16_t>(x * 37 + y * 101);
    back->Unlock(nullptr);
    // The bars were drawn when the window was first shown.
    ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);
    EXPECT_EQ(headless::shownBands(), (Bands{{32, 992}}));
    const std::vector<uint32_t>& screen = headless::screenPixels();
    ASSERT_EQ(screen.size(), 1280u * 1024);
    // The window's image holds the picture too, for whatever shows it next.
    wb::ClientArea area;
    ASSERT_TRUE(wb::windowClientArea(window, &area));
    for (int y = 0; y < 1024; y += 3)
        for (int x = 0; x < 1280; x += 5) {
            const uint32_t got = screen[static_cast<size_t>(y) * 1280 + x];
            if (y < 32 || y >= 992) {
                ASSERT_EQ(got, 0u) << x << "," << y;
                continue;
            }
            const int px = x / 2, py = (y - 32) / 2;
            ASSERT_EQ(got, area.pixels[py * 640 + px]) << x << "," << y;
            const uint16_t pixel = static_cast<uint16_t>(px * 37 + py * 101);
            const uint32_t r = pixel >> 11, g = (pixel >> 5) & 63, b = pixel & 31;
            ASSERT_EQ(got, (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2)) << x << "," << y;
        }
    // The pair trades memory: paint the new back buffer as the front was, but for a pixel at the start of
    // one row and one near the end of another (in the second half of the conversion's widest step).
    for (const bool baseline : gfxtest::baselineChoices) {
        SCOPED_TRACE(gfxtest::kernelName(baseline));
        const gfxtest::KernelChoice kernels(baseline);
        const uint16_t colour = baseline ? 0xF800 : 0xFFFF;
        const uint32_t shownColour = baseline ? 0xFF0000 : 0xFFFFFF;
        ASSERT_EQ(back->BltFast(0, 0, primary, nullptr, 0), DD_OK);
        setPixelAt(back, 3, 200, colour);
        setPixelAt(back, 637, 300, colour);
        ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);
        EXPECT_EQ(headless::shownBands(), (Bands{{432, 434}, {632, 634}}));
        EXPECT_EQ(screen[432u * 1280 + 6], shownColour);
        EXPECT_EQ(screen[433u * 1280 + 7], shownColour);
        EXPECT_EQ(screen[632u * 1280 + 1274], shownColour);
        EXPECT_EQ(screen[633u * 1280 + 1275], shownColour);
        // Doubled while flipped: every screen pixel between the bars is the image's pixel under it.
        for (int y = 32; y < 992; ++y)
            for (int x = 0; x < 1280; ++x)
                ASSERT_EQ(screen[static_cast<size_t>(y) * 1280 + x], area.pixels[(y - 32) / 2 * 640 + x / 2])
                    << x << "," << y;
    }
}

// The buffers trade their pixels: a keyed blit from the back buffer after a
// flip sees what it holds now, not the runs it had before.
TEST_F(Primary, KeyedBlitsFromAFlippedBackBufferSeeItsNewPixels)
{
    fullScreen(16);
    DDCOLORKEY blue = {0x001F, 0x001F};
    ASSERT_EQ(back->SetColorKey(DDCKEY_SRCBLT, &blue), DD_OK);
    ASSERT_EQ(fill(back, nullptr, 0x001F), DD_OK);
    RECT red = {10, 10, 20, 20};
    ASSERT_EQ(fill(back, &red, 0xF800), DD_OK);
    LPDIRECTDRAWSURFACE copy = offscreen(640, 480);
    ASSERT_EQ(fill(copy, nullptr, 0x07E0), DD_OK);
    ASSERT_EQ(copy->BltFast(0, 0, back, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
    EXPECT_EQ(pixelAt(copy, 15, 15), 0xF800u);
    EXPECT_EQ(pixelAt(copy, 5, 5), 0x07E0u);

    // The back buffer now holds the first, all-black front.
    ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);
    ASSERT_EQ(copy->BltFast(0, 0, back, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
    EXPECT_EQ(pixelAt(copy, 5, 5), 0u);
    EXPECT_EQ(pixelAt(copy, 15, 15), 0u);
    copy->Release();
}

TEST_F(Primary, EightBitsShowThroughThePrimarysPalette)
{
    wb::injectFault("SetDisplayMode16");
    // The game's fallback: 16 bits refused, 8 taken.
    fullScreen(8);
    ASSERT_EQ(directDraw->SetDisplayMode(640, 480, 16), DDERR_GENERIC);
    ASSERT_EQ(directDraw->SetDisplayMode(640, 480, 8), DD_OK);
    PALETTEENTRY entries[256] = {};
    entries[1] = {255, 0, 0, 0};
    entries[2] = {0, 0, 255, 0};
    for (int i = 3; i < 256; ++i)
        entries[i] = {0, 90, 0, 0};
    LPDIRECTDRAWPALETTE palette = nullptr;
    ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette, nullptr), DD_OK);
    ASSERT_EQ(primary->SetPalette(palette), DD_OK);
    palette->Release();

    // An off-screen surface matches colours through the primary's palette.
    LPDIRECTDRAWSURFACE pool = offscreen(4, 4);
    HDC dc = nullptr;
    ASSERT_EQ(pool->GetDC(&dc), DD_OK);
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(0, 0, 250)), RGB(0, 0, 255));
    ASSERT_EQ(pool->ReleaseDC(dc), DD_OK);
    EXPECT_EQ(pixelAt(pool, 0, 0), 2u);
    pool->Release();

    ASSERT_EQ(fill(back, nullptr, 1), DD_OK);
    ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);
    EXPECT_EQ(shown(100, 100), 0xFF0000u);
}

TEST_F(Primary, OnlyOneHoldsTheDisplay)
{
    fullScreen(16);
    LPDIRECTDRAW other = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &other, nullptr), DD_OK);
    EXPECT_EQ(other->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DDERR_EXCLUSIVEMODEALREADYSET);
    EXPECT_EQ(other->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);
    EXPECT_EQ(directDraw->SetDisplayMode(800, 600, 16), DDERR_INVALIDMODE);
    EXPECT_EQ(directDraw->SetDisplayMode(640, 480, 32), DDERR_INVALIDMODE);
    other->Release();
    for (const char* name : {"SetDisplayMode", "SetHWnd", "GetAttachedSurface", "Flip"}) {
        SCOPED_TRACE(name);
        wb::injectFault(name, 0, 1);
        LPDIRECTDRAWCLIPPER c = nullptr;
        ASSERT_EQ(directDraw->CreateClipper(0, &c, nullptr), DD_OK);
        DDSCAPS caps = {DDSCAPS_BACKBUFFER};
        LPDIRECTDRAWSURFACE attached = nullptr;
        HRESULT result = std::string(name) == "SetDisplayMode"       ? directDraw->SetDisplayMode(640, 480, 16)
                         : std::string(name) == "SetHWnd"            ? c->SetHWnd(0, window)
                         : std::string(name) == "GetAttachedSurface" ? primary->GetAttachedSurface(&caps, &attached)
                                                                     : primary->Flip(nullptr, 0);
        EXPECT_TRUE(FAILED(result));
        c->Release();
    }
}

} // namespace
