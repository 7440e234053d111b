// Colour fills, text and the prohibition sign drawn into the back buffer.
#include "surfaces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsurfaces::pixelAt;
using testsurfaces::Surfaces;

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF signRed = RGB(200, 0, 0);
// Differs from every colour drawn by these tests, so an untouched pixel can be told from a painted
// one.
constexpr COLORREF paper = RGB(40, 80, 120);

class Primitives : public Surfaces {
  protected:
    void SetUp() override
    {
        Surfaces::SetUp();
        // The base set-up has to run first, since the back buffer filled here must already exist.
        ASSERT_EQ(fillColor(backBuffer, paper, nullptr), DD_OK);
    }
    void TearDown() override
    {
        // The brushes are globals, so they are deleted here even when a test stops early. Nulling
        // them keeps a later tear-down from deleting the same handle twice.
        for (HBRUSH* brush : {&ringBrush, &discBrush}) {
            if (*brush)
                DeleteObject(*brush);
            *brush = nullptr;
        }
        Surfaces::TearDown();
    }
};

TEST_F(Primitives, FillColorFillsTheRectangleInTheTargetsFormat)
{
    // Right and bottom are exclusive: columns 10 to 29 and rows 20 to 24 are filled, and the
    // pixels just past them keep the paper colour.
    RECT r = {10, 20, 30, 25};
    EXPECT_EQ(fillColor(backBuffer, RGB(1, 2, 3), &r), DD_OK);
    EXPECT_EQ(pixelAt(backBuffer, 10, 20), RGB(1, 2, 3));
    EXPECT_EQ(pixelAt(backBuffer, 29, 24), RGB(1, 2, 3));
    EXPECT_EQ(pixelAt(backBuffer, 30, 24), paper);
    EXPECT_EQ(pixelAt(backBuffer, 29, 25), paper);
    LPDIRECTDRAWSURFACE small = testsurfaces::makeSurface(4, 4, 16);
    EXPECT_EQ(fillColor(small, RGB(255, 0, 0), nullptr), DD_OK);
    EXPECT_EQ(testsurfaces::rawAt(small, 3, 3), 0xF800u);
    testsurfaces::release(small);
}

TEST_F(Primitives, FillColorWithAnEmptyRectangleDrawsNothing)
{
    // Top equals bottom, so the rectangle has a width but no rows. Row 0 is sampled where an
    // inclusive bottom edge would paint it.
    RECT r = {0, 0, 640, 0};
    fillColor(backBuffer, RGB(255, 255, 255), &r);
    for (int x = 0; x < 640; x += 13)
        EXPECT_EQ(pixelAt(backBuffer, x, 0), paper);
}

// The colour at distance d from the centre along four directions.
void expectAtRadius(int cx, int cy, int d, COLORREF want)
{
    for (POINT p : {POINT{cx + d, cy}, POINT{cx - d, cy}, POINT{cx, cy + d}, POINT{cx, cy - d}})
        EXPECT_EQ(pixelAt(backBuffer, p.x, p.y), want) << "radius " << d << " at " << p.x << "," << p.y;
}

TEST_F(Primitives, SignRingIsARedRingOfOneAndAHalfTimesTheBlackDisc)
{
    // The ring is drawn with these two global brushes, so they must exist before the call.
    ringBrush = CreateSolidBrush(signRed);
    discBrush = CreateSolidBrush(black);
    // The disc has radius 137 and the ring ends at 1.5 * 137 = 205.5. The samples lie a little to
    // either side of both edges, leaving room for rounding.
    drawSignRing(320, 240, 137);
    expectAtRadius(320, 240, 0, black);
    expectAtRadius(320, 240, 133, black);
    expectAtRadius(320, 240, 141, signRed);
    expectAtRadius(320, 240, 201, signRed);
    expectAtRadius(320, 240, 207, paper);
}

TEST_F(Primitives, SignBarIsAThickRedDiagonalAcrossTheDisc)
{
    EXPECT_EQ(drawSignBar(320, 240, 137), DD_OK);
    // From (224, 336) up to (416, 144), 68 pixels thick.
    for (int t : {-90, -45, 0, 45, 90})
        EXPECT_EQ(pixelAt(backBuffer, 320 + t, 240 - t), signRed) << "along the bar at " << t;
    // Half the thickness is 34. Moving 20 in both x and y crosses the bar by about 28 and stays
    // inside; moving 30 crosses by about 42 and leaves it.
    EXPECT_EQ(pixelAt(backBuffer, 320 + 20, 240 + 20), signRed) << "28 pixels off its middle line";
    EXPECT_EQ(pixelAt(backBuffer, 320 - 20, 240 - 20), signRed);
    EXPECT_EQ(pixelAt(backBuffer, 320 + 30, 240 + 30), paper) << "42 pixels off its middle line";
    EXPECT_EQ(pixelAt(backBuffer, 320 - 30, 240 - 30), paper);
    // An offset of 140 is 44 past the end point on each axis, about 62 pixels along the diagonal,
    // which clears even a rounded end of radius 34.
    EXPECT_EQ(pixelAt(backBuffer, 320 + 140, 240 - 140), paper) << "beyond its end";
    EXPECT_EQ(pixelAt(backBuffer, 320 - 140, 240 + 140), paper);
}

TEST_F(Primitives, SignFailsQuietlyWithoutTheDeviceContext)
{
    wb::injectFault("GetDC", 0, 1);
    EXPECT_NE(drawSignBar(320, 240, 137), DD_OK);
    // Injected anew before each call, so each of the three drawing functions meets its own
    // refusal.
    wb::injectFault("GetDC", 0, 1);
    drawSignRing(320, 240, 137);
    wb::injectFault("GetDC", 0, 1);
    EXPECT_NE(drawText("x", RGB(255, 255, 255), 0, 0, nullptr), DD_OK);
    EXPECT_EQ(pixelAt(backBuffer, 320, 240), paper);
}

TEST_F(Primitives, TextFitsTheExtentMeasuredWithItsFont)
{
    const HFONT font = CreateFontA(32, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, nullptr);
    ASSERT_NE(font, nullptr);
    const char* text = "Woolblast HW";
    HDC dc = nullptr;
    ASSERT_EQ(backBuffer->GetDC(&dc), DD_OK);
    // The measurement depends on the selected font, so it must be the one later given to drawText.
    SelectObject(dc, font);
    SIZE extent = {};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent));
    // Released before drawing, because a DirectDraw surface does not hand out a second device
    // context while one is held.
    backBuffer->ReleaseDC(dc);
    ASSERT_GT(extent.cx, 100);

    EXPECT_EQ(drawText(text, RGB(255, 255, 255), 100, 50, font), DD_OK);
    // The bounds start inside out, so the first painted pixel sets all four. If nothing is
    // painted, left stays at 640 and fails its upper limit.
    int left = 640, right = -1, top = 480, bottom = -1;
    // The scan reaches beyond the expected box on every side, so text that spills over is caught.
    for (int y = 40; y < 100; ++y) {
        for (int x = 90; x < 100 + extent.cx + 20; ++x) {
            if (pixelAt(backBuffer, x, y) == paper)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // The slack of 4 pixels on the left and 6 on the right allows for the blank margins that
    // glyphs carry within their advance width.
    EXPECT_GE(left, 100);
    EXPECT_LE(left, 104);
    EXPECT_LT(right, 100 + extent.cx);
    EXPECT_GE(right, 100 + extent.cx - 6);
    EXPECT_GE(top, 50);
    EXPECT_LT(bottom, 50 + extent.cy);
    DeleteObject(font);
}

TEST_F(Primitives, EmptyTextDrawsNothingAndStillReleases)
{
    // An empty string has nothing to draw but still counts as success, not as a failed text call.
    EXPECT_EQ(drawText("", RGB(255, 255, 255), 100, 50, nullptr), DD_OK);
    EXPECT_EQ(pixelAt(backBuffer, 100, 50), paper);
}

} // namespace
