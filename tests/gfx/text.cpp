// The text code: cells of the requested height, measuring that agrees with
// drawing, and the weights and slants the game asks for.
#include "text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Lets unique_ptr close a font at the end of a test. It is not called for null, so a failed open
// needs no special care.
struct FontCloser {
    void operator()(wb::Font* font) const { wb::closeFont(font); }
};
using FontPtr = std::unique_ptr<wb::Font, FontCloser>;

// The defaults give a regular upright face. The result may be null, so tests assert it before use.
FontPtr open(int cell, int weight = 400, bool italic = false)
{
    return FontPtr(wb::openFont(cell, weight, italic));
}

// The ink of a text drawn at (x, y) into a width x height canvas.
struct Ink {
    int width, height;
    // One byte per pixel, row after row; zero means no ink.
    std::vector<uint8_t> coverage;
    Ink(int w, int h) : width(w), height(h), coverage(static_cast<size_t>(w) * h) {}
    uint8_t at(int x, int y) const { return coverage[static_cast<size_t>(y) * width + x]; }
    // Any coverage above zero counts, so even the faintest edge pixel marks the column as inked.
    bool columnInked(int x) const
    {
        for (int y = 0; y < height; ++y)
            if (at(x, y))
                return true;
        return false;
    }
    bool rowInked(int y) const
    {
        for (int x = 0; x < width; ++x)
            if (at(x, y))
                return true;
        return false;
    }
};

// (x, y) is the top left of the cell, not the baseline. The canvas size is also the clipping area
// handed to the text code, and the callback checks that every pixel it receives lies within it.
Ink draw(wb::Font* font, const char* text, int x, int y, int width = 400, int height = 100)
{
    Ink ink(width, height);
    int length = static_cast<int>(std::char_traits<char>::length(text));
    wb::forEachTextPixel(font, text, length, x, y, width, height, [&](int px, int py, uint8_t c) {
        EXPECT_TRUE(px >= 0 && px < width && py >= 0 && py < height) << px << "," << py;
        // Stored and not added, so a pixel visited twice keeps its last coverage.
        ink.coverage[static_cast<size_t>(py) * width + px] = c;
    });
    return ink;
}

TEST(Text, CellHeightIsAscentPlusDescentAndHoldsTheInk)
{
    for (int cell : {9, 12, 16, 24, 37, 60}) {
        SCOPED_TRACE(cell);
        FontPtr font = open(cell);
        ASSERT_TRUE(font);
        EXPECT_EQ(wb::fontCellHeight(font.get()), cell);
        int ascent = wb::fontAscent(font.get());
        // The baseline lies in the lower half of the cell but leaves room for descenders: for a
        // cell of 24, an ascent of 13 to 23.
        EXPECT_GT(ascent, cell / 2);
        EXPECT_LT(ascent, cell);
        // H reaches for the top of the cell, and g, j and y go below the baseline. Even the cell
        // of 60 ends at row 80, inside the canvas of 100.
        Ink ink = draw(font.get(), "Hgjy", 10, 20);
        int top = 0;
        // On an empty canvas this stops at 100 and the scan from below at -1, so the checks that
        // follow fail instead of passing on no ink.
        while (top < ink.height && !ink.rowInked(top))
            ++top;
        int bottom = ink.height - 1;
        while (bottom >= 0 && !ink.rowInked(bottom))
            --bottom;
        // Capitals reach well up into the cell, descenders below the baseline,
        // and nothing leaves the cell.
        EXPECT_GE(top, 20);
        EXPECT_LE(top, 20 + cell / 3 + 1);
        // Row 20 + ascent is the first one below the baseline, so a descender must have inked it
        // or a lower one.
        EXPECT_GE(bottom, 20 + ascent);
        EXPECT_LT(bottom, 20 + cell);
    }
}

TEST(Text, MeasuredWidthIsWhereTheDrawingEnds)
{
    FontPtr font = open(20);
    ASSERT_TRUE(font);
    const char* text = "Woolblast Sheep";
    int width = wb::textWidth(font.get(), text, 15);
    Ink ink = draw(font.get(), text, 30, 10);
    int right = ink.width - 1;
    while (right >= 0 && !ink.columnInked(right))
        --right;
    int left = 0;
    while (left < ink.width && !ink.columnInked(left))
        ++left;
    // right is the last inked column, so one is added to compare it with an end that lies just
    // past the text. The two pixels allow for blank space beside the outer glyphs: with a width of
    // 150 the ink may end from 178 to 182.
    EXPECT_NEAR(right + 1, 30 + width, 2);
    EXPECT_NEAR(left, 30, 2);
    // Widths add up glyph by glyph, so centring by a measured width is exact.
    EXPECT_EQ(wb::textWidth(font.get(), "Wool", 4) + wb::textWidth(font.get(), "blast", 5),
              wb::textWidth(font.get(), "Woolblast", 9));
    EXPECT_EQ(wb::textWidth(font.get(), "", 0), 0);
}

TEST(Text, WeightAndSlantChangeTheGlyphs)
{
    FontPtr regular = open(24);
    FontPtr bold = open(24, 700);
    FontPtr semibold = open(24, 600);
    FontPtr italic = open(24, 400, true);
    ASSERT_TRUE(regular && bold && semibold && italic);
    const char* text = "Annoying Music";
    EXPECT_GT(wb::textWidth(bold.get(), text, 14), wb::textWidth(regular.get(), text, 14));
    // Semibold measures exactly as bold, so 600 must not fall back to the regular weight.
    EXPECT_EQ(wb::textWidth(semibold.get(), text, 14), wb::textWidth(bold.get(), text, 14));
    // A single straight stem drawn at the same place on canvases of the same size, so any
    // difference in coverage comes from the slant.
    Ink upright = draw(regular.get(), "l", 20, 10);
    Ink slanted = draw(italic.get(), "l", 20, 10);
    EXPECT_NE(upright.coverage, slanted.coverage);
}

TEST(Text, EdgesAreAntiAliasedAndClipped)
{
    FontPtr font = open(30);
    ASSERT_TRUE(font);
    Ink ink = draw(font.get(), "O", 5, 5);
    bool partial = std::any_of(ink.coverage.begin(), ink.coverage.end(), [](uint8_t c) { return c > 0 && c < 255; });
    EXPECT_TRUE(partial);
    // Drawn half outside a small canvas: draw() checks every plotted pixel.
    Ink clipped = draw(font.get(), "WWW", -12, -10, 20, 12);
    // The cell covers rows -10 to 19 and the canvas shows rows 0 to 11, so some ink has to remain.
    // Without this, drawing nothing at all would pass for clipping.
    EXPECT_TRUE(std::any_of(clipped.coverage.begin(), clipped.coverage.end(), [](uint8_t c) { return c > 0; }));
}

TEST(Text, RefusesAnEmptyCell)
{
    // Zero and negative heights both give null, so there is no font to close.
    EXPECT_EQ(wb::openFont(0, 400, false), nullptr);
    EXPECT_EQ(wb::openFont(-12, 400, false), nullptr);
}

} // namespace
