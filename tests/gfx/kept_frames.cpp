// A back buffer shown in a window keeps its frames and leaves alone the
// tiles that receive the same draws again: whatever changes between two
// frames, the window shows what drawing everything shows.
#include "surfaces.h"
#include "window_surfaces.h"

#include "gfx/controls.h"
#include "headless.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using gfxtest::fill;
using gfxtest::setPixelAt;

LRESULT CALLBACK plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

struct Display {
    HWND window = nullptr;
    LPDIRECTDRAW directDraw = nullptr;
    LPDIRECTDRAWSURFACE primary = nullptr;
    LPDIRECTDRAWSURFACE back = nullptr;
    LPDIRECTDRAWSURFACE pool = nullptr;
    LPDIRECTDRAWCLIPPER clipper = nullptr;
    RECT present{};

    // A Large or a shrunk window, as the game's sizes have them.
    explicit Display(int width)
    {
        const int height = width * 3 / 4;
        DWORD style = WS_POPUP | WS_CAPTION;
        RECT frame = {0, 0, width, height};
        AdjustWindowRect(&frame, style, FALSE);
        window = CreateWindowExA(0, "KeptTest", "Kept", style, 50, 40, frame.right - frame.left,
                                 frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
        ShowWindow(window, SW_SHOW);
        POINT origin{};
        ClientToScreen(window, &origin);
        present = {origin.x, origin.y, origin.x + width, origin.y + height};
        DirectDrawCreate(nullptr, &directDraw, nullptr);
        directDraw->SetCooperativeLevel(window, DDSCL_NORMAL);
        primary = gfxtest::windowedPrimary(directDraw);
        directDraw->CreateClipper(0, &clipper, nullptr);
        clipper->SetHWnd(0, window);
        primary->SetClipper(clipper);
        back = gfxtest::offscreen(directDraw, 640, 480);
        pool = gfxtest::offscreen(directDraw, 128, 64);
        // The pool: a keyed disc of numbered pixels, pure blue around it.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x) {
                const bool inside = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 900;
                setPixelAt(pool, x, y, inside ? static_cast<uint32_t>(0x100000 + x * 64 + y) : 0x0000FF);
            }
        DDCOLORKEY key = {0x0000FF, 0x0000FF};
        pool->SetColorKey(DDCKEY_SRCBLT, &key);
    }

    ~Display()
    {
        for (LPDIRECTDRAWSURFACE surface : {pool, back, primary})
            if (surface)
                surface->Release();
        clipper->Release();
        directDraw->Release();
        DestroyWindow(window);
    }

    // As the game matches a colour between its fills: a lock that only reads.
    void readFirstPixel()
    {
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof(desc);
        ASSERT_EQ(back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        volatile uint32_t first = *static_cast<const uint32_t*>(desc.lpSurface);
        static_cast<void>(first);
        back->Unlock(nullptr);
    }

    // Where a lock that only reads comes in a frame, as the game's colour
    // matches do: between its fills, or after everything.
    enum class Read { BetweenFills, Last };

    // A frame as the game draws one: the sky and the grass filled, a
    // sprite over both, a line of text; then shown.
    void frame(Read read = Read::BetweenFills)
    {
        RECT sky = {0, 0, 640, 250}, grass = {0, 250, 640, 480};
        fill(back, &sky, 0x5090D0);
        if (read == Read::BetweenFills)
            readFirstPixel();
        fill(back, &grass, 0x308030);
        RECT from = {0, 0, 64, 64}, to = {200, 220, 264, 284};
        back->Blt(&to, pool, &from, DDBLT_KEYSRC, nullptr);
        HDC dc = nullptr;
        if (back->GetDC(&dc) == DD_OK) {
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, RGB(255, 255, 0));
            TextOutA(dc, 300, 100, "Woolblast", 9);
            back->ReleaseDC(dc);
        }
        if (read == Read::Last)
            readFirstPixel();
        primary->Blt(&present, back, nullptr, 0, nullptr);
    }
};

struct Change {
    const char* name;
    std::function<void(Display&)> between; // after one frame, before the next
};

uint32_t red = 0xFF0000;

const Change changes[] = {
    {"nothing", [](Display&) {}},
    {"a lock writes where the next fill covers",
     [](Display& d) { setPixelAt(d.back, 500, 400, red); }},
    {"a lock writes under the sprite", [](Display& d) { setPixelAt(d.back, 232, 252, red); }},
    {"the pool changes where the sprite reads",
     [](Display& d) {
         RECT part = {20, 20, 40, 40};
         fill(d.pool, &part, 0x00FF00);
     }},
    {"the pool changes where nothing reads",
     [](Display& d) {
         RECT part = {80, 0, 128, 64};
         fill(d.pool, &part, 0x00FF00);
     }},
    {"the pool's key changes",
     [](Display& d) {
         DDCOLORKEY key = {0x100000 + 32 * 64 + 32, 0x100000 + 32 * 64 + 40};
         d.pool->SetColorKey(DDCKEY_SRCBLT, &key);
     }},
    {"the GDI writes a pixel over the text",
     [](Display& d) {
         HDC dc = nullptr;
         ASSERT_EQ(d.back->GetDC(&dc), DD_OK);
         SetPixel(dc, 310, 110, RGB(255, 0, 0));
         d.back->ReleaseDC(dc);
     }},
    {"another copy lands in the window",
     [](Display& d) {
         RECT from = {0, 0, 64, 64};
         RECT to = {d.present.left + 10, d.present.top + 10, d.present.left + 74, d.present.top + 74};
         d.primary->Blt(&to, d.pool, &from, 0, nullptr);
     }},
    {"the surfaces are lost and restored",
     [](Display& d) {
         wb::loseSurfaces();
         for (LPDIRECTDRAWSURFACE surface : {d.primary, d.back, d.pool})
             surface->Restore();
     }},
};

// Four frames with the change after the second (the first shown starts the
// keeping): every picture shown, and what the back buffer holds at the end,
// which the game reads back too.
std::vector<std::vector<uint32_t>> pictures(int width, const Change& change)
{
    Display display(width);
    std::vector<std::vector<uint32_t>> shown;
    for (int frame = 0; frame < 4; ++frame) {
        display.frame();
        shown.push_back(headless::lastPicture().pixels);
        if (frame == 1)
            change.between(display);
    }
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    EXPECT_EQ(display.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    std::vector<uint32_t>& held = shown.emplace_back();
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(desc.lpSurface) + y * desc.lPitch);
        held.insert(held.end(), row, row + desc.dwWidth);
    }
    display.back->Unlock(nullptr);
    return shown;
}

class KeptFrames : public testing::TestWithParam<int> {
  protected:
    void SetUp() override
    {
        headless::install();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = plainWindowProc;
        windowClass.lpszClassName = "KeptTest";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
    }
    void TearDown() override
    {
        wb::retainRegions(true);
        UnregisterClassA("KeptTest", nullptr);
        wb::clearSurfaceControls();
    }
};

TEST_P(KeptFrames, ShowWhatDrawingEverythingShows)
{
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const wb::RetainedCounts before = wb::retainedCounts();
        wb::retainRegions(true);
        const auto kept = pictures(GetParam(), change);
        const wb::RetainedCounts after = wb::retainedCounts();
        wb::retainRegions(false);
        const auto drawn = pictures(GetParam(), change);
        EXPECT_GT(after.tilesNotDrawn, before.tilesNotDrawn) << "nothing was left alone";
        ASSERT_EQ(kept.size(), drawn.size());
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_TRUE(kept[i] == drawn[i]) << (i + 1 < kept.size() ? "picture " : "the back buffer, after picture ")
                                             << std::min(i + 1, kept.size() - 1) << ", differs";
    }
}

// A frame like the one before, read by locks that only read: nothing is
// drawn again. After a lock that writes one pixel, at most the tiles of the
// rows written are.
TEST_P(KeptFrames, ALockLeavesAloneWhatItsHolderDidNotWrite)
{
    Display display(GetParam());
    for (int frame = 0; frame < 3; ++frame)
        display.frame(Display::Read::Last);
    wb::RetainedCounts before = wb::retainedCounts();
    display.frame(Display::Read::Last);
    wb::RetainedCounts after = wb::retainedCounts();
    EXPECT_EQ(after.framesUnchanged - before.framesUnchanged, 1u);

    setPixelAt(display.back, 5, 470, red);
    before = wb::retainedCounts();
    display.frame(Display::Read::Last);
    after = wb::retainedCounts();
    const uint64_t tiles = after.tiles - before.tiles;
    const uint64_t drawn = tiles - (after.tilesNotDrawn - before.tilesNotDrawn);
    EXPECT_GE(drawn, 1u);
    EXPECT_LE(drawn, 10u) << "more than the band of ten tiles";
    const headless::Picture shown = headless::lastPicture();
    EXPECT_EQ(shown.at(5 * shown.width / 640, 470 * shown.width / 640), 0x308030u);
}

// Many sprites over the sky, and a lock between the sky's fill and them
// that reads under a sprite and writes beside them, in the first band only:
// it reads the sky, as nothing else is drawn yet, and of the sprites' tiles
// only that band's are drawn again. Drawn whole, every read and picture is
// the same.
std::vector<std::vector<uint32_t>> heldBackFrames(int width, uint64_t* tilesDrawnLast)
{
    Display display(width);
    std::vector<std::vector<uint32_t>> seen;
    for (int frame = 0; frame < 4; ++frame) {
        const wb::RetainedCounts before = wb::retainedCounts();
        fill(display.back, nullptr, 0x5090D0);
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof(desc);
        EXPECT_EQ(display.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        auto* row = static_cast<uint32_t*>(desc.lpSurface) + 5 * desc.lPitch / 4;
        seen.push_back({row[32]});
        row[620] = red;
        display.back->Unlock(nullptr);
        for (int sprite = 0; sprite < 18; ++sprite) {
            RECT from = {0, 0, 64, 64};
            RECT to = {sprite % 9 * 64, sprite / 9 * 64, sprite % 9 * 64 + 64, sprite / 9 * 64 + 64};
            display.back->Blt(&to, display.pool, &from, DDBLT_KEYSRC, nullptr);
        }
        display.primary->Blt(&display.present, display.back, nullptr, 0, nullptr);
        seen.push_back(headless::lastPicture().pixels);
        const wb::RetainedCounts after = wb::retainedCounts();
        *tilesDrawnLast = (after.tiles - before.tiles) - (after.tilesNotDrawn - before.tilesNotDrawn);
    }
    return seen;
}

TEST_P(KeptFrames, AHolderReadsWhatTheDrawsSoFarMake)
{
    uint64_t drawnKept = 0, drawnWhole = 0;
    const auto kept = heldBackFrames(GetParam(), &drawnKept);
    wb::retainRegions(false);
    const auto whole = heldBackFrames(GetParam(), &drawnWhole);
    EXPECT_EQ(kept[2], std::vector<uint32_t>{0x5090D0u}) << "the lock did not read the sky";
    EXPECT_TRUE(kept == whole);
    EXPECT_EQ(drawnKept, 10u) << "one band of ten tiles";
}

// Large, Medium and Small.
INSTANTIATE_TEST_SUITE_P(Sizes, KeptFrames, testing::Values(640, 480, 320));

} // namespace
