// Blt and BltFast probed pixel by pixel: copies, colour keys, mirroring,
// fills, stretching and the rectangles that must fail without drawing.
#include "surfaces.h"

#include <algorithm>
#include <vector>

namespace {

using gfxtest::fill;
using gfxtest::numberPixels;
using gfxtest::pixelAt;
using gfxtest::setPixelAt;

class Blit : public gfxtest::Surfaces, public testing::WithParamInterface<int> {};

constexpr uint32_t background = 0xAA;

TEST_P(Blit, CopiesMirrorsAndKeysInEveryFormat)
{
    int bits = GetParam();
    LPDIRECTDRAWSURFACE source = surface(6, 4, bits);
    LPDIRECTDRAWSURFACE dest = surface(20, 10, bits);
    numberPixels(source, 6, 4);
    ASSERT_EQ(fill(dest, nullptr, background), DD_OK);

    // A plain copy of the source's columns 1..4, rows 1..2 to (3, 5).
    RECT from = {1, 1, 5, 3};
    RECT to = {3, 5, 7, 7};
    ASSERT_EQ(dest->Blt(&to, source, &from, 0, nullptr), DD_OK);
    EXPECT_EQ(pixelAt(dest, 3, 5), 1u + 1 + 16);
    EXPECT_EQ(pixelAt(dest, 6, 6), 1u + 4 + 32);
    EXPECT_EQ(pixelAt(dest, 2, 5), background);
    EXPECT_EQ(pixelAt(dest, 7, 5), background);
    EXPECT_EQ(pixelAt(dest, 3, 7), background);

    // Mirrored: the destination's left edge shows the source's right edge.
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwDDFX = DDBLTFX_MIRRORLEFTRIGHT;
    RECT mirrorTo = {10, 0, 14, 2};
    ASSERT_EQ(dest->Blt(&mirrorTo, source, &from, DDBLT_DDFX, &fx), DD_OK);
    EXPECT_EQ(pixelAt(dest, 10, 0), 1u + 4 + 16);
    EXPECT_EQ(pixelAt(dest, 13, 0), 1u + 1 + 16);
    EXPECT_EQ(pixelAt(dest, 13, 1), 1u + 1 + 32);

    // The key is an inclusive range: values 18..20 (x 1..3 of row 1) stay out.
    DDCOLORKEY key = {18, 20};
    ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    RECT keyedFrom = {0, 1, 6, 2};
    RECT keyedTo = {0, 9, 6, 10};
    ASSERT_EQ(dest->Blt(&keyedTo, source, &keyedFrom, DDBLT_KEYSRC | DDBLT_DDFX, &fx), DD_OK);
    // Mirrored and keyed together: column c shows source column 5 - c.
    EXPECT_EQ(pixelAt(dest, 0, 9), 1u + 5 + 16);
    EXPECT_EQ(pixelAt(dest, 1, 9), 1u + 4 + 16);
    EXPECT_EQ(pixelAt(dest, 2, 9), background);
    EXPECT_EQ(pixelAt(dest, 4, 9), background);
    EXPECT_EQ(pixelAt(dest, 5, 9), 1u + 0 + 16);

    ASSERT_EQ(dest->BltFast(14, 6, source, &keyedFrom, DDBLTFAST_SRCCOLORKEY), DD_OK);
    EXPECT_EQ(pixelAt(dest, 14, 6), 1u + 0 + 16);
    EXPECT_EQ(pixelAt(dest, 15, 6), background);
    EXPECT_EQ(pixelAt(dest, 19, 6), 1u + 5 + 16);
    ASSERT_EQ(dest->BltFast(14, 6, source, &keyedFrom, DDBLTFAST_NOCOLORKEY), DD_OK);
    EXPECT_EQ(pixelAt(dest, 15, 6), 1u + 1 + 16);
}

TEST_P(Blit, FillsTheRectangleOnly)
{
    int bits = GetParam();
    LPDIRECTDRAWSURFACE dest = surface(8, 8, bits);
    ASSERT_EQ(fill(dest, nullptr, 0x11), DD_OK);
    RECT rect = {2, 3, 5, 7};
    ASSERT_EQ(fill(dest, &rect, 0x7E), DD_OK);
    EXPECT_EQ(pixelAt(dest, 2, 3), 0x7Eu);
    EXPECT_EQ(pixelAt(dest, 4, 6), 0x7Eu);
    EXPECT_EQ(pixelAt(dest, 5, 6), 0x11u);
    EXPECT_EQ(pixelAt(dest, 4, 7), 0x11u);
    EXPECT_EQ(pixelAt(dest, 1, 3), 0x11u);
    EXPECT_EQ(pixelAt(dest, 2, 2), 0x11u);
    RECT nothing = {0, 0, 8, 0};
    EXPECT_EQ(fill(dest, &nothing, 0x22), DDERR_INVALIDRECT);
    EXPECT_EQ(pixelAt(dest, 0, 0), 0x11u);
}

// Rows long enough for the blitter to take many pixels at a time, with keyed
// pixels scattered through them: every pixel is checked against the rule.
TEST_P(Blit, LongKeyedRowsMatchPixelByPixel)
{
    int bits = GetParam();
    const int width = 77, height = 3;
    uint32_t mask = bits == 8 ? 0xFF : bits == 16 ? 0xFFFF : 0xFFFFFF;
    LPDIRECTDRAWSURFACE source = surface(width, height, bits);
    LPDIRECTDRAWSURFACE dest = surface(width + 10, height, bits);
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & mask;
    };
    std::vector<uint32_t> picture(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t value = next() % 3 == 0 ? 0x40 + next() % 3 : next(); // a third in or near the key
            picture[static_cast<size_t>(y) * width + x] = value;
            setPixelAt(source, x, y, value);
        }
    DDCOLORKEY key = {0x40, 0x41};
    ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "mirrored" : "plain");
        ASSERT_EQ(fill(dest, nullptr, 0x33), DD_OK);
        DDBLTFX fx{};
        fx.dwSize = sizeof fx;
        fx.dwDDFX = mirror ? DDBLTFX_MIRRORLEFTRIGHT : 0;
        RECT to = {5, 0, 5 + width, height};
        ASSERT_EQ(dest->Blt(&to, source, nullptr, DDBLT_KEYSRC | DDBLT_DDFX, &fx), DD_OK);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width + 10; ++x) {
                uint32_t want = 0x33;
                if (x >= 5 && x < 5 + width) {
                    int sx = mirror ? width - 1 - (x - 5) : x - 5;
                    uint32_t value = picture[static_cast<size_t>(y) * width + sx];
                    if (value != 0x40 && value != 0x41)
                        want = value;
                }
                ASSERT_EQ(pixelAt(dest, x, y), want) << x << "," << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Blit, testing::Values(8, 16, 32));

using BlitRules = gfxtest::Surfaces;

// Without a clipper, a rectangle that is empty, inverted or leaves either
// surface fails and draws nothing: the game relies on that for sprites it
// has clipped away entirely.
TEST_F(BlitRules, RefusesRectanglesOffTheSurfaces)
{
    LPDIRECTDRAWSURFACE source = surface(10, 10);
    LPDIRECTDRAWSURFACE dest = surface(640, 480);
    ASSERT_EQ(fill(source, nullptr, 0xFFFFFF), DD_OK);
    ASSERT_EQ(fill(dest, nullptr, 0), DD_OK);
    struct Case {
        RECT to;
        RECT from;
    } cases[] = {
        {{-1, 0, 9, 10}, {0, 0, 10, 10}},      // beyond the left edge
        {{0, -1, 10, 9}, {0, 0, 10, 10}},      // beyond the top
        {{631, 0, 641, 10}, {0, 0, 10, 10}},   // beyond the right
        {{0, 471, 10, 481}, {0, 0, 10, 10}},   // beyond the bottom
        {{5, 5, 5, 15}, {0, 0, 0, 10}},        // empty
        {{10, 5, 0, 15}, {10, 0, 0, 10}},      // inverted
        {{5, 5, 15, 15}, {1, 0, 11, 10}},      // the source's right
        {{5, 5, 15, 15}, {0, -1, 10, 9}},      // the source's top
        {{650, 490, 660, 500}, {0, 0, 10, 10}} // wholly off
    };
    for (Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.left << "," << c.to.top << " from " << c.from.left);
        EXPECT_EQ(dest->Blt(&c.to, source, &c.from, 0, nullptr), DDERR_INVALIDRECT);
    }
    for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {5, 5}, {639, 479}})
        EXPECT_EQ(pixelAt(dest, x, y), 0u) << x << "," << y;
    // Touching the far edges is inside.
    RECT corner = {630, 470, 640, 480};
    ASSERT_EQ(dest->Blt(&corner, source, nullptr, 0, nullptr), DD_OK);
    EXPECT_EQ(pixelAt(dest, 639, 479), 0xFFFFFFu);
    EXPECT_EQ(dest->BltFast(631, 0, source, nullptr, DDBLTFAST_NOCOLORKEY), DDERR_INVALIDRECT);
}

TEST_F(BlitRules, RejectsWhatIsNeverAsked)
{
    LPDIRECTDRAWSURFACE source = surface(4, 4);
    LPDIRECTDRAWSURFACE dest = surface(8, 8);
    LPDIRECTDRAWSURFACE other = surface(8, 8, 16);
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwDDFX = DDBLTFX_MIRRORLEFTRIGHT;
    RECT big = {0, 0, 8, 8};
    EXPECT_EQ(dest->Blt(nullptr, source, nullptr, DDBLT_KEYSRC, nullptr), DDERR_NOCOLORKEY);
    EXPECT_EQ(dest->Blt(nullptr, source, nullptr, DDBLT_COLORFILL, &fx), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dest->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_DDFX, &fx), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dest->Blt(nullptr, source, nullptr, DDBLT_DDFX, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dest->Blt(nullptr, nullptr, nullptr, 0, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dest->Blt(nullptr, source, nullptr, 0x00000001u, nullptr), DDERR_INVALIDPARAMS);
    // Stretching with a mirror or key is not something the game does.
    EXPECT_EQ(dest->Blt(&big, source, nullptr, DDBLT_DDFX, &fx), DDERR_UNSUPPORTED);
    fx.dwDDFX = 0x8; // any other effect
    EXPECT_EQ(dest->Blt(nullptr, source, nullptr, DDBLT_DDFX, &fx), DDERR_UNSUPPORTED);
    EXPECT_EQ(dest->Blt(nullptr, other, nullptr, 0, nullptr), DDERR_INVALIDPIXELFORMAT);
}

TEST_F(BlitRules, OverlappingCopyWithinOneSurface)
{
    LPDIRECTDRAWSURFACE s = surface(6, 1);
    numberPixels(s, 6, 1);
    RECT from = {0, 0, 4, 1};
    RECT to = {2, 0, 6, 1};
    ASSERT_EQ(s->Blt(&to, s, &from, 0, nullptr), DD_OK);
    for (int x = 2; x < 6; ++x)
        EXPECT_EQ(pixelAt(s, x, 0), static_cast<uint32_t>(x - 1));
}

// Shrinking averages the area under each pixel: flat colours stay exact,
// a one-pixel line survives as a paler line, and pure white stays pure.
TEST_F(BlitRules, ShrinkingAveragesTheArea)
{
    for (int bits : {16, 32}) {
        SCOPED_TRACE(bits);
        uint32_t white = bits == 16 ? 0xFFFF : 0xFFFFFF;
        LPDIRECTDRAWSURFACE source = surface(640, 480, bits);
        LPDIRECTDRAWSURFACE medium = surface(480, 360, bits);
        LPDIRECTDRAWSURFACE small = surface(320, 240, bits);
        ASSERT_EQ(fill(source, nullptr, 0), DD_OK);
        RECT whiteBlock = {0, 0, 64, 48};
        RECT line = {301, 0, 302, 480};
        ASSERT_EQ(fill(source, &whiteBlock, white), DD_OK);
        ASSERT_EQ(fill(source, &line, white), DD_OK);
        ASSERT_EQ(medium->Blt(nullptr, source, nullptr, 0, nullptr), DD_OK);
        ASSERT_EQ(small->Blt(nullptr, source, nullptr, 0, nullptr), DD_OK);
        EXPECT_EQ(pixelAt(medium, 10, 10), white);
        EXPECT_EQ(pixelAt(small, 10, 10), white);
        EXPECT_EQ(pixelAt(medium, 400, 200), 0u);
        // Source column 301 lies under medium column 225.75 and small column 150.5.
        uint32_t mediumLine = pixelAt(medium, 225, 100) | pixelAt(medium, 226, 100);
        uint32_t smallLine = pixelAt(small, 150, 100);
        EXPECT_NE(mediumLine, 0u);
        EXPECT_NE(smallLine, 0u);
        EXPECT_NE(smallLine, white);
        if (bits == 32) {
            // Half of a small pixel is the line: mid grey.
            EXPECT_NEAR(static_cast<int>(smallLine & 0xFF), 128, 1);
        }
    }
    // Two-by-two averages exactly.
    LPDIRECTDRAWSURFACE checker = surface(2, 2);
    LPDIRECTDRAWSURFACE one = surface(1, 1);
    setPixelAt(checker, 0, 0, 0x000000);
    setPixelAt(checker, 1, 0, 0x404040);
    setPixelAt(checker, 0, 1, 0x800000);
    setPixelAt(checker, 1, 1, 0xC000FF);
    ASSERT_EQ(one->Blt(nullptr, checker, nullptr, 0, nullptr), DD_OK);
    EXPECT_EQ(pixelAt(one, 0, 0), 0x601050u);
}

// While locked a surface can neither be drawn on nor locked again.
TEST_F(BlitRules, LockedSurfacesRefuseBlitsAndASecondLock)
{
    LPDIRECTDRAWSURFACE source = surface(4, 4);
    LPDIRECTDRAWSURFACE dest = surface(4, 4);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(dest->Lock(nullptr, &desc, 0, nullptr), DD_OK);
    EXPECT_EQ(dest->Blt(nullptr, source, nullptr, 0, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(dest->Lock(nullptr, &desc, 0, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(dest->Unlock(nullptr), DD_OK);
    EXPECT_EQ(dest->Unlock(nullptr), DDERR_NOTLOCKED);
}

} // namespace
