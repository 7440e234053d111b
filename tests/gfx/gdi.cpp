// The GDI on surfaces: bitmaps from files and modules into surfaces through
// StretchBlt, text where it was measured, ellipses and wide lines.
#include "dib_fixtures.h"
#include "gdi_fixture.h"
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using gfxtest::pixelAt;
using gfxtest::writeFile;

// Gives these tests their own suite name; the surfaces, the drawing context dc and the pixel
// reader at() come from the base.
class Gdi : public gfxtest::GdiTest {};

TEST_F(Gdi, BitmapFilesStretchIntoSurfacesInTheirFormat)
{
    std::string path = writeFile("woolblast-gfx-picture.bmp", gfxtest::pictureDib(24).file());
    HANDLE image = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE);
    ASSERT_NE(image, nullptr);
    BITMAP info{};
    // GetObjectA returns the number of bytes it filled in, so a full-size answer is the proof that
    // the handle is a bitmap.
    ASSERT_EQ(GetObjectA(image, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);

    HDC memory = CreateCompatibleDC(nullptr);
    ASSERT_NE(memory, nullptr);
    HGDIOBJ previous = SelectObject(memory, image);
    EXPECT_NE(previous, nullptr);
    for (int bits : {32, 16}) {
        SCOPED_TRACE(bits);
        LPDIRECTDRAWSURFACE s = surface(6, 4, bits);
        HDC into = nullptr;
        ASSERT_EQ(s->GetDC(&into), DD_OK);
        // Doubled: each source pixel covers two by two.
        ASSERT_TRUE(StretchBlt(into, 0, 0, 6, 4, memory, 0, 0, 3, 2, SRCCOPY));
        // Halving the coordinates gives the source pixel: (3, 1) shows column 1 of row 0, green,
        // and (5, 3) shows column 2 of row 1, yellow.
        EXPECT_EQ(GetPixel(into, 0, 0), RGB(255, 0, 0));
        EXPECT_EQ(GetPixel(into, 3, 1), RGB(0, 255, 0));
        EXPECT_EQ(GetPixel(into, 5, 3), RGB(255, 255, 0));
        EXPECT_EQ(GetPixel(into, 2, 2), RGB(0, 0, 0));
        // Part of the bitmap over the whole surface.
        ASSERT_TRUE(StretchBlt(into, 0, 0, 6, 4, memory, 2, 1, 1, 1, SRCCOPY));
        EXPECT_EQ(GetPixel(into, 0, 0), RGB(255, 255, 0));
        EXPECT_EQ(GetPixel(into, 5, 3), RGB(255, 255, 0));
        ASSERT_EQ(s->ReleaseDC(into), DD_OK);
        // The context is given back before the surface's own memory is read. Yellow at 5-6-5 is
        // 0xF800 | 0x07E0, or 0xFFE0.
        EXPECT_EQ(pixelAt(s, 0, 0), bits == 16 ? 0xFFE0u : 0xFFFF00u);
    }
    EXPECT_FALSE(StretchBlt(memory, 0, 0, 1, 1, memory, 0, 0, 1, 1, 0x00EE0086 /* another raster operation */));
    // SelectObject hands back what it displaces. The bitmap has to leave the context before it is
    // deleted, and afterwards its handle must answer nothing.
    EXPECT_EQ(SelectObject(memory, previous), image);
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_TRUE(DeleteObject(image));
    EXPECT_EQ(GetObjectA(image, sizeof info, &info), 0);
    std::remove(path.c_str());
}

// The game's pools are RT_BITMAP resources: a packed DIB read through the
// module's resource directory.
TEST_F(Gdi, BitmapResourcesFromAModule)
{
    HMODULE module = LoadLibraryA("Radido.dll");
    ASSERT_NE(module, nullptr);
    HRSRC resource = FindResourceA(module, "GAMEPOOL", RT_BITMAP);
    ASSERT_NE(resource, nullptr);
    // A packed DIB begins with its info header, so the expected size can be read straight from the
    // resource and compared with what LoadImageA made of it.
    const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, resource)));
    ASSERT_NE(header, nullptr);
    HANDLE image = LoadImageA(module, "GAMEPOOL", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    ASSERT_NE(image, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(image, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, header->biWidth);
    // A negative biHeight marks a top-down DIB, so its sign is dropped before comparing.
    EXPECT_EQ(info.bmHeight, std::abs(header->biHeight));
    // Its transparent areas arrive as exactly pure blue, in the bitmap's own
    // depth on Windows, in 32 bits on the layer.
    ASSERT_TRUE(info.bmBitsPixel == 24 || info.bmBitsPixel == 32) << info.bmBitsPixel;
    const int bytes = info.bmBitsPixel / 8;
    size_t blue = 0;
    for (LONG y = 0; y < info.bmHeight; ++y) {
        // Rows are stepped by bmWidthBytes, which includes the padding; width times bytes per
        // pixel would drift at 24 bits.
        const auto* row = static_cast<const uint8_t*>(info.bmBits) + static_cast<ptrdiff_t>(y) * info.bmWidthBytes;
        for (LONG x = 0; x < info.bmWidth; ++x) {
            const uint8_t* pixel = row + x * bytes;
            // Bytes are stored blue first, so pure blue is FF 00 00; the comparison adds 0 or 1 to
            // the count. A fourth byte, if there is one, is ignored.
            blue += pixel[0] == 0xFF && pixel[1] == 0 && pixel[2] == 0;
        }
    }
    EXPECT_GT(blue, 0u);
    EXPECT_TRUE(DeleteObject(image));
    EXPECT_EQ(LoadImageA(module, "SPLASHPOOL", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION), nullptr);
    EXPECT_EQ(LoadImageA(module, "GUNSHOT", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION), nullptr);
    FreeLibrary(module);
}

TEST_F(Gdi, BitmapsThatCannotBeLoaded)
{
    std::vector<uint8_t> broken = gfxtest::pictureDib(24).file();
    // One byte short: the header still promises two rows of 12 bytes but 23 remain, and the load
    // must fail rather than return a partial picture.
    broken.resize(broken.size() - 1);
    std::string path = writeFile("woolblast-gfx-broken.bmp", broken);
    EXPECT_EQ(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(LoadImageA(nullptr, "no-such-picture.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    std::remove(path.c_str());
}

TEST_F(Gdi, StretchBltAtEightBitsTakesTheNearestPaletteColour)
{
    // No entry matches the picture's red or yellow exactly, so an exact lookup would fail. Entries
    // 0 to 6 and 8 stay black, and the greys fill the rest as wrong answers.
    PALETTEENTRY entries[256] = {};
    entries[7] = {250, 10, 10, 0};
    entries[9] = {250, 250, 5, 0};
    for (int i = 10; i < 256; ++i)
        entries[i] = {90, 90, 90, 0};
    LPDIRECTDRAWPALETTE palette = nullptr;
    ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT, entries, &palette, nullptr), DD_OK);
    LPDIRECTDRAWSURFACE s = surface(3, 2, 8);
    ASSERT_EQ(s->SetPalette(palette), DD_OK);
    // The surface holds its own reference once the palette is set, so the test can drop the one
    // from CreatePalette.
    palette->Release();
    std::string path = writeFile("woolblast-gfx-eight.bmp", gfxtest::pictureDib(8).file());
    HANDLE image = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    ASSERT_NE(image, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, image);
    HDC into = nullptr;
    ASSERT_EQ(s->GetDC(&into), DD_OK);
    ASSERT_TRUE(BitBlt(into, 0, 0, 3, 2, memory, 0, 0, SRCCOPY));
    ASSERT_EQ(s->ReleaseDC(into), DD_OK);
    EXPECT_EQ(pixelAt(s, 0, 0), 7u); // red
    EXPECT_EQ(pixelAt(s, 2, 1), 9u); // yellow
    // Several entries are equally black; the first of them, index 0, is expected to win the tie.
    EXPECT_EQ(pixelAt(s, 1, 1), 0u); // black
    DeleteDC(memory);
    DeleteObject(image);
    std::remove(path.c_str());
}

TEST_F(Gdi, TextIsDrawnWithTheFontThatMeasuresIt)
{
    surfaceDC(300, 60);
    HFONT font = gfxtest::sansFont(40, FW_BOLD);
    ASSERT_NE(font, nullptr);
    SelectObject(dc, font);
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "Woolblast", 9, &extent));
    EXPECT_EQ(extent.cy, 40);

    // SetBkMode returns the previous mode, which also checks that a new context starts out opaque.
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    SetTextColor(dc, RGB(255, 255, 255));
    ASSERT_TRUE(TextOutA(dc, 10, 5, "Woolblast", 9));
    // The bounds start inside out, so the first lit pixel sets all four. If nothing is drawn they
    // stay that way and the checks on the edges fail.
    int left = 300, right = -1, top = 60, bottom = -1, white = 0, mixed = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x) {
            COLORREF c = at(x, y);
            if (c == RGB(0, 0, 0))
                continue;
            white += c == RGB(255, 255, 255);
            mixed += c != RGB(255, 255, 255);
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    EXPECT_GT(white, 200);
    EXPECT_GT(mixed, 20); // anti-aliased edges
    EXPECT_NEAR(left, 10, 3);
    // right is the last lit column, so one is added to compare it with the exclusive end of the
    // measured width. The tolerance leaves room for the blank margins beside the letters.
    EXPECT_NEAR(right + 1, 10 + extent.cx, 3);
    EXPECT_GE(top, 5);
    EXPECT_LT(bottom, 5 + 40);

    // Opaque text paints its cell's background; an empty string draws nothing.
    SetBkMode(dc, OPAQUE);
    ASSERT_TRUE(TextOutA(dc, 200, 10, "", 0));
    EXPECT_EQ(at(200, 10), RGB(0, 0, 0));
    ASSERT_TRUE(TextOutA(dc, 200, 10, "-", 1));
    EXPECT_EQ(at(200, 10), RGB(255, 255, 255));
    EXPECT_TRUE(DeleteObject(font)); // still selected: it goes with the context
    EXPECT_TRUE(TextOutA(dc, 200, 10, "-", 1));
}

// The intro's sign: a red ring of outer radius 1.5 r round a black disc,
// both outlined by the default one-pixel black pen, then a red bar.
TEST_F(Gdi, SignRingAndBarGeometry)
{
    surfaceDC(640, 480);
    const int x = 320, y = 240, r = 137, d = r + r / 2;
    HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    // Paint the background grey so the black outline shows.
    HBRUSH grey = CreateSolidBrush(RGB(100, 100, 100));
    HGDIOBJ original = SelectObject(dc, grey);
    HPEN greyPen = CreatePen(PS_SOLID, 1, RGB(100, 100, 100));
    HGDIOBJ originalPen = SelectObject(dc, greyPen);
    // Centred on (500, 500) with radius 1500, this reaches past every corner of the surface; the
    // farthest, (0, 0), is about 707 away. The grey pen keeps a black outline out of it.
    Ellipse(dc, -1000, -1000, 2000, 2000);
    SelectObject(dc, originalPen);
    SelectObject(dc, red);
    // The order matters: the black disc is painted over the red one, leaving a ring from r = 137
    // to d = 205.
    ASSERT_TRUE(Ellipse(dc, x - d, y - d, x + d, y + d));
    SelectObject(dc, black);
    ASSERT_TRUE(Ellipse(dc, x - r, y - r, x + r, y + r));
    const COLORREF ring = RGB(200, 0, 0), outline = RGB(0, 0, 0), outside = RGB(100, 100, 100);
    // Offsets are from the centre. An ellipse leaves out its box's right and bottom edges, so the
    // outline sits at -d on the left but at d - 1 on the right. On the diagonal it lies near 205 /
    // 1.414, about 145, hence the probes at 144 and 146.
    struct Probe {
        int dx, dy;
        COLORREF want;
    } probes[] = {
        {-d - 1, 0, outside}, {-d, 0, outline},    {-d + 1, 0, ring},   {d - 1, 0, outline}, {d, 0, outside},
        {0, -d - 1, outside}, {0, -d, outline},    {0, d - 1, outline}, {0, d, outside},     {-r - 1, 0, ring},
        {-r, 0, outline},     {r - 2, 0, outline}, {r, 0, ring},        {0, 0, outline},     {146, 146, outside},
        {144, 144, outline},  {144, 143, ring},    {96, 96, outline},   {100, 100, ring},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(at(x + p.dx, y + p.dy), p.want) << p.dx << "," << p.dy;

    // The bar: pen width r / 2 from the lower left to the upper right, in
    // green here to tell it from the ring.
    const int s = static_cast<int>(std::sqrt(r * r / 2)), w = r / 2;
    ASSERT_EQ(s, 96);
    const COLORREF green = RGB(0, 200, 0);
    HPEN pen = CreatePen(PS_SOLID, w, green);
    SelectObject(dc, pen);
    MoveToEx(dc, x - s, y + s, nullptr);
    ASSERT_TRUE(LineTo(dc, x + s, y - s));
    POINT position{};
    // MoveToEx reports the position it replaces, which shows that LineTo left it at the line's
    // end.
    MoveToEx(dc, 0, 0, &position);
    EXPECT_EQ(position.x, x + s);
    EXPECT_EQ(position.y, y - s);
    // The red flag means "on the bar", which is painted green here. With a half width of 34, (23,
    // 23) lies 32.5 from the middle line and is covered, while (26, 26) lies 36.8 away and is not.
    // The corner probe is 42 from the end, beyond a round cap but within a square one.
    struct BarProbe {
        int dx, dy;
        bool red;
    } bar[] = {
        {0, 0, true},
        {23, 23, true},
        {-23, -23, true},
        {26, 26, false},
        {-26, -26, false},
        {s, -s, true},
        {-s, s, true},           // the ends
        {s + 22, -s - 22, true}, // the round cap beyond the upper end
        {s + 42, -s, false},     // but not a square one, whose corner this is
    };
    for (const BarProbe& p : bar)
        EXPECT_EQ(at(x + p.dx, y + p.dy) == green, p.red) << p.dx << "," << p.dy;
    SelectObject(dc, original);
    EXPECT_TRUE(DeleteObject(pen));
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(red), static_cast<HGDIOBJ>(black), static_cast<HGDIOBJ>(grey),
                           static_cast<HGDIOBJ>(greyPen)})
        EXPECT_TRUE(DeleteObject(object));
}

// A wide line covers exactly the pixels whose centres lie within half its
// width of the segment, whatever its slope, length or cut by the edges.
TEST_F(Gdi, WideLinesCoverThePixelsWithinHalfTheirWidth)
{
    // Among them are a line of no length, which must give a round dot, one wide enough to cover
    // the whole surface, and one from (-60, 10) to (-20, 70) that stays off it entirely.
    struct Segment {
        int x0, y0, x1, y1, width;
    } segments[] = {
        {10, 70, 70, 10, 20},   {5, 40, 75, 40, 9},  {40, 5, 40, 75, 4},     {30, 30, 30, 30, 15},
        {-20, 50, 100, 20, 30}, {12, 60, 61, 13, 2}, {70, 70, 3, 50, 7},     {40, -30, 41, 110, 3},
        {0, 0, 79, 79, 200},    {20, 25, 60, 31, 5}, {-60, 10, -20, 70, 30}, {90, -5, 200, 90, 12},
    };
    for (const Segment& line : segments) {
        // Odd widths are drawn at 16 bits and even ones at 32, so both depths are covered.
        surfaceDC(80, 80, line.width % 2 ? 16 : 32);
        HPEN pen = CreatePen(PS_SOLID, line.width, RGB(255, 255, 255));
        HGDIOBJ before = SelectObject(dc, pen);
        MoveToEx(dc, line.x0, line.y0, nullptr);
        ASSERT_TRUE(LineTo(dc, line.x1, line.y1));
        const double ax = line.x0 + 0.5, ay = line.y0 + 0.5, vx = line.x1 - line.x0, vy = line.y1 - line.y0;
        const double radius = line.width / 2.0;
        int wrong = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const double px = x + 0.5 - ax, py = y + 0.5 - ay, length2 = vx * vx + vy * vy;
                // t is the nearest point along the segment, from 0 at the start to 1 at the end.
                // Clamping it makes the caps round, and a segment without length takes t = 0
                // instead of dividing by zero.
                const double t = length2 > 0 ? std::clamp((px * vx + py * vy) / length2, 0.0, 1.0) : 0.0;
                const double ex = px - t * vx, ey = py - t * vy;
                // Comparing the two truths counts missing and surplus pixels alike. The limit is
                // inclusive: the vertical line of width 4 covers five columns, 38 to 42, as
                // centres exactly 2 away belong to it.
                wrong += (at(x, y) == RGB(255, 255, 255)) != (ex * ex + ey * ey <= radius * radius);
            }
        EXPECT_EQ(wrong, 0) << line.x0 << "," << line.y0 << " to " << line.x1 << "," << line.y1 << " width "
                            << line.width;
        SelectObject(dc, before);
        DeleteObject(pen);
    }
}

TEST_F(Gdi, ThinLinesStopShortOfTheirEnd)
{
    surfaceDC(20, 20);
    // The position belongs to the context, not to the pen, so it survives the two pen changes
    // before LineTo.
    MoveToEx(dc, 2, 3, nullptr);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    SelectObject(dc, white);
    ASSERT_TRUE(LineTo(dc, 12, 3));
    EXPECT_EQ(at(2, 3), RGB(255, 255, 255));
    EXPECT_EQ(at(11, 3), RGB(255, 255, 255));
    EXPECT_EQ(at(12, 3), RGB(0, 0, 0));
    // This line starts at (12, 3), where the first one ended without drawing, and likewise leaves
    // out its own last pixel.
    ASSERT_TRUE(LineTo(dc, 12, 13));
    EXPECT_EQ(at(12, 12), RGB(255, 255, 255));
    EXPECT_EQ(at(12, 13), RGB(0, 0, 0));
    // A hollow brush leaves an ellipse's inside alone.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    ASSERT_TRUE(Ellipse(dc, 0, 0, 10, 10));
    EXPECT_EQ(at(5, 0), RGB(255, 255, 255));
    EXPECT_EQ(at(5, 5), RGB(0, 0, 0));
    // The white pen is swapped for a stock one so that it is no longer selected when it is
    // deleted.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH))); // stock objects stay
    EXPECT_NE(SelectObject(dc, GetStockObject(WHITE_BRUSH)), nullptr);
}

} // namespace
