// Sprites on real surfaces: clipping at every edge with and without
// mirroring, the mirror offset, the colour key, a busy blitter, and the
// off-screen rule.
#include "media/sprite.h"
#include "surfaces.h"

#include <gtest/gtest.h>

namespace {

using testsurfaces::fill;
using testsurfaces::pixelAt;
using testsurfaces::release;
using testsurfaces::Surfaces;

// The 10x10 test frame at (100, 200) of the pool: every pixel tells its own
// column and row.
constexpr int frameLeft = 100;
// Together with the size of 10 this puts the frame inside the 640x1146 pool, which the base class
// leaves in the key blue everywhere else.
constexpr int frameTop = 200;

// Red and green run from 20 to 200 in steps of 20, so column 3 of row 4 is RGB(80, 100, 90). The
// fixed blue of 90 and the start at 20 keep every frame pixel apart from the black background and
// from the pure blue key.
COLORREF frameColour(int column, int row)
{
    return RGB(20 + 20 * column, 20 + 20 * row, 90);
}

constexpr COLORREF background = RGB(0, 0, 0);

class Sprites : public Surfaces {
  protected:
    void SetUp() override
    {
        // The base class has to run first, as it creates the pool surface that the loop paints.
        Surfaces::SetUp();
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 10; ++column)
                fill(poolSurface, frameColour(column, row), frameLeft + column, frameTop + row, frameLeft + column + 1,
                     frameTop + row + 1);
        // The frame's right and bottom edges are inclusive, so + 9 gives ten columns and rows,
        // while the rectangles given to fill above end one past their last pixel.
        sprite.setFrame(0, 0, frameLeft, frameTop, frameLeft + 9, frameTop + 9);
    }

    // The frame's column shown at screen column x of row y, or -1.
    int columnAt(int x, int y, int row)
    {
        // The frame row is part of the match, so a pixel from the right column but the wrong row
        // also gives -1.
        const COLORREF c = pixelAt(backBuffer, x, y);
        for (int column = 0; column < 10; ++column)
            if (c == frameColour(column, row))
                return column;
        return -1;
    }

    Sprite sprite;
};

// One sprite position and what a single screen row must show for it. With x at -3 three columns
// are cut off, so screen columns 0 to 6 show frame columns 3 to 9. Mirrored, the same cut takes
// the frame's right side instead, and they show 6 down to 0.
struct ClipCase {
    const char* name;
    int32_t x, y;
    uint8_t mirrored;
    int32_t mirrorOffsetX;
    // Screen columns first..last of row `screenRow` show frame columns
    // from..to (stepping down when mirrored); `frameRow` is the frame row seen.
    int first, last, from, screenRow, frameRow;
};

class SpriteClip : public Sprites, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(SpriteClip, TrimsTheSourceWithTheDestinationWithoutScaling)
{
    const ClipCase& c = GetParam();
    sprite.x = c.x;
    sprite.y = c.y;
    sprite.mirrored = c.mirrored;
    sprite.mirrorOffsetX = c.mirrorOffsetX;
    EXPECT_EQ(sprite.draw(), DD_OK);
    // If clipping scaled the picture instead of trimming it, the columns would stop advancing by
    // exactly one per screen pixel.
    const int step = c.mirrored ? -1 : 1;
    for (int x = c.first; x <= c.last; ++x)
        EXPECT_EQ(columnAt(x, c.screenRow, c.frameRow), c.from + step * (x - c.first)) << "screen column " << x;
    // The neighbours just outside the span must still be black, which catches a frame drawn too
    // wide or shifted. At the screen edges, 0 and 639, there is no neighbour to read.
    if (c.first > 0) {
        EXPECT_EQ(pixelAt(backBuffer, c.first - 1, c.screenRow), background);
    }
    if (c.last < 639) {
        EXPECT_EQ(pixelAt(backBuffer, c.last + 1, c.screenRow), background);
    }
}

// EndsAtTheCorner is the last position that needs no clipping: 630 + 9 = 639 and 470 + 9 = 479. In
// OffsetMirroredOverTheRightEdge the sprite would fit at 620, but 620 + 15 = 635 leaves room for
// five columns, so clipping has to come after the mirror offset.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteClip,
                         ::testing::Values(ClipCase{"Whole", 300, 100, 0, 0, 300, 309, 0, 105, 5},
                                           ClipCase{"WholeMirrored", 300, 100, 1, 0, 300, 309, 9, 105, 5},
                                           ClipCase{"LeftEdge", -3, 0, 0, 0, 0, 6, 3, 0, 0},
                                           ClipCase{"LeftEdgeMirrored", -3, 0, 1, 0, 0, 6, 6, 0, 0},
                                           ClipCase{"RightEdge", 635, 50, 0, 0, 635, 639, 0, 50, 0},
                                           ClipCase{"RightEdgeMirrored", 635, 50, 1, 0, 635, 639, 9, 50, 0},
                                           ClipCase{"EndsAtTheCorner", 630, 470, 0, 0, 630, 639, 0, 479, 9},
                                           ClipCase{"TopEdge", 300, -4, 0, 0, 300, 309, 0, 0, 4},
                                           ClipCase{"BottomEdge", 300, 475, 0, 0, 300, 309, 0, 479, 4},
                                           ClipCase{"OffsetOnlyWhenMirrored", 300, 100, 0, 15, 300, 309, 0, 100, 0},
                                           ClipCase{"OffsetMirrored", 300, 100, 1, 15, 315, 324, 9, 100, 0},
                                           ClipCase{"OffsetMirroredOverTheRightEdge", 620, 100, 1, 15, 635, 639, 9, 100,
                                                    0}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST_F(Sprites, OffsetYAlwaysApplies)
{
    // The second argument is the vertical offset. The sprite is not mirrored here, and 10 + 40
    // still puts the frame's first row at 50, with row 49 left black.
    sprite.setFrame(0, 40, frameLeft, frameTop, frameLeft + 9, frameTop + 9);
    sprite.x = 10;
    sprite.y = 10;
    sprite.draw();
    EXPECT_EQ(columnAt(10, 50, 0), 0);
    EXPECT_EQ(pixelAt(backBuffer, 10, 49), background);
}

TEST_F(Sprites, ColourKeyLeavesPureBlueOut)
{
    // Turns the single frame pixel at column 2, row 2 into the key colour. Its neighbour in column
    // 3 must still be drawn, so the hole is one pixel wide.
    fill(poolSurface, transparentColor, frameLeft + 2, frameTop + 2, frameLeft + 3, frameTop + 3);
    sprite.x = 50;
    sprite.y = 50;
    sprite.draw();
    EXPECT_EQ(pixelAt(backBuffer, 52, 52), background);
    EXPECT_EQ(columnAt(53, 52, 2), 3);
    // The same sprite drawn over itself without the key now copies the blue pixel as well.
    sprite.colorKeyed = 0;
    sprite.draw();
    EXPECT_EQ(pixelAt(backBuffer, 52, 52), transparentColor);
}

TEST_F(Sprites, WhollyOffScreenDrawsNothingAndFails)
{
    // Each point is the nearest one on its side with nothing visible: at -10 the ten columns cover
    // -10 to -1, and 640 and 480 are one past the last column and row.
    for (POINT p : {POINT{-10, 0}, POINT{640, 0}, POINT{0, 480}, POINT{0, -10}}) {
        sprite.x = p.x;
        sprite.y = p.y;
        EXPECT_NE(sprite.draw(), DD_OK) << p.x << "," << p.y;
    }
    // A grid of every fifth pixel is enough to meet a 10x10 frame wherever it might have landed.
    for (int y = 0; y < 480; y += 5)
        for (int x = 0; x < 640; x += 5)
            ASSERT_EQ(pixelAt(backBuffer, x, y), background);
}

TEST_F(Sprites, BusyBlitterIsAskedAgainAtOnce)
{
    // The busy answers must stay inside draw: the caller sees DD_OK and the frame is on the screen
    // after one call.
    wb::answerBusy(3);
    sprite.x = 20;
    sprite.y = 20;
    EXPECT_EQ(sprite.draw(), DD_OK);
    EXPECT_EQ(columnAt(20, 20, 0), 0);
}

TEST_F(Sprites, LostSurfacesAreRestoredThePoolReloadedAndTheSpriteSkippedOnce)
{
    // The real game pool, so the restore has something to reload.
    release(poolSurface);
    // The module handle and the size mode are globals and are set before the pool is loaded. The
    // test surface was released first, so TearDown has one pool to release, the one loaded here.
    resourceModule = LoadLibraryA("Radido.dll");
    ASSERT_NE(resourceModule, nullptr);
    sizeMode = Large;
    ASSERT_TRUE(loadGraphicsPool("GAMEPOOL"));
    sprite.setFrame(0, 40, 384, 547, 506, 620); // a walking sheep
    sprite.x = 100;
    sprite.y = 100;
    wb::loseSurfaces();
    // The draw that meets the loss reports success although it paints nothing, so the pixel count
    // below is what shows the skip.
    EXPECT_EQ(sprite.draw(), DD_OK);
    EXPECT_EQ(backBuffer->IsLost(), DD_OK);
    EXPECT_EQ(poolSurface->IsLost(), DD_OK);
    // The frame is 123 by 74 pixels. Drawn at (100, 100) with a vertical offset of 40, it covers
    // columns 100 to 222 and rows 140 to 213, the area counted here.
    auto sheepPixels = [&] {
        int count = 0;
        for (int y = 140; y < 214; ++y)
            for (int x = 100; x < 223; ++x)
                count += pixelAt(backBuffer, x, y) == RGB(255, 255, 255);
        return count;
    };
    EXPECT_EQ(sheepPixels(), 0) << "skipped in the frame of the loss";
    EXPECT_EQ(sprite.draw(), DD_OK);
    EXPECT_GT(sheepPixels(), 500) << "the reloaded pool draws again";
    FreeLibrary(resourceModule);
    // The handle is global and outlives the test, so it must not keep pointing at the freed
    // module.
    resourceModule = nullptr;
}

TEST(SpriteState, NewSpriteIsKeyedUnmirroredAndAtZero)
{
    const Sprite s;
    // The drawing tests above rely on these defaults, as their SetUp sets the frame and leaves the
    // key and mirroring alone.
    EXPECT_EQ(s.colorKeyed, 1);
    EXPECT_EQ(s.mirrored, 0);
    for (int32_t v : {s.mirrorOffsetX, s.offsetY, s.srcLeft, s.srcTop, s.srcRight, s.srcBottom, s.x, s.y})
        EXPECT_EQ(v, 0);
}

TEST(SpriteState, OffScreenCountsTheLeftRightAndBottomButNotTheTop)
{
    struct Case {
        int32_t x, y, width;
        bool off;
    };
    // A width of 20 at -20 ends at column -1 and is off; one column more reaches column 0 and is
    // not.
    for (const Case& c :
         {Case{-20, 0, 20, true}, Case{-20, 0, 21, false}, Case{639, 0, 10, false}, Case{640, 0, 10, true},
          Case{0, 479, 10, false}, Case{0, 480, 10, true}, Case{0, -500, 10, false}}) {
        Sprite s;
        // The offsets of 30 are there to be ignored, even with mirroring on: counted in, they
        // would push the sprite at 639 off the screen.
        s.setFrame(30, 30, 5, 0, 5 + c.width - 1, 9);
        s.x = c.x;
        s.y = c.y;
        s.mirrored = 1;
        EXPECT_EQ(s.isOffScreen(), c.off) << c.x << "," << c.y << " width " << c.width;
    }
}

} // namespace
