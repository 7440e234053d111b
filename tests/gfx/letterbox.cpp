// A picture on a larger screen: where it lies, which picture pixel a mouse
// position falls on, and the whole enlargement with its bars.
#include "gfx/letterbox.h"
#include "kernels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Letterbox, KeepsTheShapeCentredAndKnowsWholeFactors)
{
    struct Case {
        int windowWidth, windowHeight;
        wb::Placement shown;
        int scale;
    };
    const Case cases[] = {
        {1280, 1024, {0, 32, 1280, 960}, 2},  {1920, 1080, {240, 0, 1440, 1080}, 0}, // 2.25: not whole
        {640, 480, {0, 0, 640, 480}, 1},      {1920, 1440, {0, 0, 1920, 1440}, 3},
        {2000, 1440, {40, 0, 1920, 1440}, 3}, {641, 481, {0, 0, 641, 480}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight);
        const wb::Placement shown = wb::letterbox(640, 480, c.windowWidth, c.windowHeight);
        EXPECT_EQ(shown.x, c.shown.x);
        EXPECT_EQ(shown.y, c.shown.y);
        EXPECT_EQ(shown.width, c.shown.width);
        EXPECT_EQ(shown.height, c.shown.height);
        EXPECT_EQ(wb::wholeScale(shown, 640, 480), c.scale);
    }
}

TEST(Letterbox, PositionsOnTheScaledPictureArePicturePixels)
{
    // 640x480 on a 1280x1024 screen: doubled, with bars of 32 above and below.
    const wb::Placement shown{0, 32, 1280, 960};
    struct Case {
        int x, y, pictureX, pictureY;
    };
    const Case cases[] = {
        {0, 32, 0, 0},         {1, 33, 0, 0},        {2, 34, 1, 1},
        {1279, 991, 639, 479}, {640, 512, 320, 240}, {640, 31, 320, -1}, // on the upper bar: outside
        {640, 992, 320, 480},  {640, 0, 320, -16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        int x = c.x, y = c.y;
        wb::pictureFromWindow(shown, 640, 480, &x, &y);
        EXPECT_EQ(x, c.pictureX);
        EXPECT_EQ(y, c.pictureY);
    }
    // A picture shown at its own size maps every position to itself.
    int x = -5, y = 700;
    wb::pictureFromWindow(wb::Placement{0, 0, 640, 480}, 640, 480, &x, &y);
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, 700);
}

// Every window pixel of an enlargement shows the picture pixel under it
// (the mapping above) or, outside the picture, black bars; rows not asked
// for stay untouched.
TEST(Letterbox, EnlargesWholeFactorsExactlyBetweenBars)
{
    // Widths ending inside the doubling's widest steps and its narrower ones.
    for (const int width : {5, 29})
        for (const bool baseline : gfxtest::baselineChoices)
            for (const int scale : {1, 2, 3, 4}) {
                SCOPED_TRACE(testing::Message()
                             << "width " << width << ", " << gfxtest::kernelName(baseline) << ", x" << scale);
                const gfxtest::KernelChoice kernels(baseline);
                // Bars at the sides for odd factors, above and below for even ones.
                const int height = 4;
                const int windowWidth = width * scale + (scale % 2 ? 3 : 0),
                          windowHeight = height * scale + (scale % 2 ? 0 : 3);
                const int pitch = windowWidth + 2;
                std::vector<uint32_t> picture(width * height);
                for (size_t i = 0; i < picture.size(); ++i)
                    picture[i] = 0x10203 * static_cast<uint32_t>(i + 1);
                const wb::Placement shown = wb::letterbox(width, height, windowWidth, windowHeight);
                ASSERT_EQ(wb::wholeScale(shown, width, height), scale);
                std::vector<uint32_t> window(static_cast<size_t>(pitch) * windowHeight, 0xABCDEF);
                wb::fillBars(window.data(), windowWidth, windowHeight, pitch, shown);
                wb::enlargeRows(picture.data(), width, 1, height, scale, shown, window.data(), pitch);
                for (int y = 0; y < windowHeight; ++y)
                    for (int x = 0; x < pitch; ++x) {
                        int px = x, py = y;
                        wb::pictureFromWindow(shown, width, height, &px, &py);
                        const bool onPicture = px >= 0 && py >= 0 && px < width && py < height;
                        uint32_t expected = 0;
                        if (x >= windowWidth || (onPicture && py == 0))
                            expected = 0xABCDEF; // beyond the width, and picture row 0 not asked for
                        else if (onPicture)
                            expected = picture[static_cast<size_t>(py) * width + px];
                        ASSERT_EQ(window[static_cast<size_t>(y) * pitch + x], expected) << x << "," << y;
                    }
            }
}

} // namespace
