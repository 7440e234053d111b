// The layer's GDI against its own text code and fault switches: text is
// measured and drawn with the one font, pixel for pixel.
#include "dib_fixtures.h"
#include "gdi_fixture.h"

#include "faults.h"
#include "text.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

using gfxtest::writeFile;

// This fixture adds nothing to GdiTest but its suite name. Its tests call surfaceDC first, because
// drawing and pixel reads go through the dc it sets, and TearDown gives that dc back.
class LayerGdi : public gfxtest::GdiTest {};

TEST_F(LayerGdi, TextIsMeasuredWithTheFontThatDrawsIt)
{
    surfaceDC(300, 60);
    HFONT font = gfxtest::sansFont(40, FW_BOLD);
    ASSERT_NE(font, nullptr);
    SelectObject(dc, font);
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "Woolblast", 9, &extent));
    // Height and weight must stay those given to sansFont above, or the two widths belong to
    // different fonts.
    wb::Font* same = wb::openFont(40, FW_BOLD, false);
    EXPECT_EQ(extent.cx, wb::textWidth(same, "Woolblast", 9));
    wb::closeFont(same);
    EXPECT_TRUE(DeleteObject(font));
}


// The GDI calls that can fail on the platform fail by name, once.
TEST_F(LayerGdi, FailOnPurposeByName)
{
    surfaceDC(4, 4);
    // The file must outlive the loop below, where the LoadImageA case opens it again.
    std::string path = writeFile("woolblast-gfx-fault.bmp", gfxtest::pictureDib(24).file());
    // The source for StretchBlt is made before any fault is set, so its own calls are not the ones
    // that fail.
    HDC memory = CreateCompatibleDC(nullptr);
    HANDLE image = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    SelectObject(memory, image);
    // The name must be that of the GDI call make ends in, as sansFont ends in CreateFontA. Each
    // make yields an HGDIOBJ, so one loop can check and delete them all.
    struct Case {
        const char* name;
        std::function<HGDIOBJ()> make; // null on failure
    } cases[] = {
        {"LoadImageA", [&] { return LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE); }},
        {"CreateSolidBrush", [] { return static_cast<HGDIOBJ>(CreateSolidBrush(RGB(1, 2, 3))); }},
        {"CreatePen", [] { return static_cast<HGDIOBJ>(CreatePen(PS_SOLID, 3, RGB(1, 2, 3))); }},
        {"CreateFontA", [] { return static_cast<HGDIOBJ>(gfxtest::sansFont(20, FW_NORMAL)); }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first call after this must fail and the second succeed, which shows that the fault
        // is used up and does not linger into the next case.
        wb::injectFault(c.name, 0, 1);
        EXPECT_EQ(c.make(), nullptr);
        HGDIOBJ made = c.make();
        EXPECT_NE(made, nullptr);
        EXPECT_TRUE(DeleteObject(made));
    }
    wb::injectFault("CreateCompatibleDC", 0, 1);
    EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
    // StretchBlt reports by a BOOL and makes no object, so it stands outside the table.
    wb::injectFault("StretchBlt", 0, 1);
    EXPECT_FALSE(StretchBlt(dc, 0, 0, 4, 4, memory, 0, 0, 3, 2, SRCCOPY));
    EXPECT_TRUE(StretchBlt(dc, 0, 0, 4, 4, memory, 0, 0, 3, 2, SRCCOPY));
    // The context goes first, as a bitmap cannot be deleted while it is selected into one.
    DeleteDC(memory);
    DeleteObject(image);
    std::remove(path.c_str());
}

// Each inked pixel is the text colour mixed with what lay under it by the
// glyph's coverage, rounded; every other pixel stays as it was, also where
// the text runs off either side.
TEST_F(LayerGdi, TextMixesItsColourWithWhatLiesUnder)
{
    constexpr int width = 120, height = 40;
    surfaceDC(width, height);
    // Every position gets its own mix of channels, so a blend with the wrong pixel shows. The
    // largest are 119 * 2 = 238 and 39 * 6 = 234, within a byte; only the product needs the mask.
    auto under = [](int x, int y) { return RGB(x * 2, y * 6, (x * y) & 0xFF); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(dc, x, y, under(x, y));
    HFONT font = gfxtest::sansFont(30, FW_NORMAL);
    ASSERT_NE(font, nullptr);
    SelectObject(dc, font);
    // In opaque mode TextOutA would also fill the box behind the glyphs, and uncovered pixels
    // would change.
    SetBkMode(dc, TRANSPARENT);
    const COLORREF text = RGB(250, 30, 140);
    SetTextColor(dc, text);
    struct Placed {
        const char* text;
        int x;
    };
    // The first text starts left of the surface and the second has 25 columns left before the
    // right edge. They must not overlap, as coverage keeps one value per pixel.
    const Placed placed[] = {{"Wool", -7}, {"blast", 95}};
    std::vector<int> coverage(static_cast<size_t>(width) * height, 0);
    wb::Font* same = wb::openFont(30, FW_NORMAL, false);
    ASSERT_NE(same, nullptr);
    for (const Placed& p : placed) {
        const int length = static_cast<int>(std::strlen(p.text));
        ASSERT_TRUE(TextOutA(dc, p.x, 4, p.text, length));
        wb::forEachTextPixel(same, p.text, length, p.x, 4, width, height,
                             [&](int x, int y, uint8_t c) { coverage[static_cast<size_t>(y) * width + x] = c; });
    }
    wb::closeFont(same);
    // Adding 127 before the division rounds to nearest. With 250 over 2 at coverage 51, the sum is
    // 13158: plain division gives 51, this gives 52.
    auto mix = [](int over, int below, int c) { return (over * c + below * (255 - c) + 127) / 255; };
    int inked = 0, partly = 0, wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int c = coverage[static_cast<size_t>(y) * width + x];
            const COLORREF below = under(x, y);
            const COLORREF expected =
                c == 0 ? below
                       : RGB(mix(GetRValue(text), GetRValue(below), c), mix(GetGValue(text), GetGValue(below), c),
                             mix(GetBValue(text), GetBValue(below), c));
            inked += c != 0;
            partly += c != 0 && c != 255;
            wrong += at(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);
    // Without these lower limits an empty coverage would pass, as the untouched surface matches
    // it. The second one also asks for partly covered edge pixels, where the mixing counts.
    EXPECT_GT(inked, 300);
    EXPECT_GT(partly, 50);
    auto columnInked = [&](int x) {
        for (int y = 0; y < height; ++y)
            if (coverage[static_cast<size_t>(y) * width + x] != 0)
                return true;
        return false;
    };
    // Both edge columns must hold ink, or the cut at the sides was not tested.
    EXPECT_TRUE(columnInked(0));
    EXPECT_TRUE(columnInked(width - 1));
    EXPECT_TRUE(DeleteObject(font));
}

} // namespace
