// What only the layer can be made to do to blits: lose its surfaces, answer
// busy, and choose its pixel kernels.
#include "kernels.h"
#include "surfaces.h"

#include "gfx/controls.h"

#include <algorithm>

namespace {

using gfxtest::fill;
using gfxtest::pixelAt;

using BlitRules = gfxtest::Surfaces;


// The Medium and Small shrinks have loops of their own; a destination cut by
// a clipper takes the general filter. Both must give the same pixels, and
// those must be the average of the area under each pixel.
TEST_F(BlitRules, ExactShrinksAgreeWithTheGeneralFilter)
{
    // The 32-bit kernels through each choice; 16 bits have one.
    for (auto [bits, baseline] : {std::pair{16, false}, {32, false}, {32, true}}) {
        const gfxtest::KernelChoice kernels(baseline);
        // Odd widths end inside the kernels' widest steps.
        for (auto [sourceWidth, width] : {std::pair{640, 480}, {640, 320}, {636, 477}, {638, 319}}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, " << gfxtest::kernelName(baseline) << ", " << sourceWidth
                                            << " to " << width);
            const int height = 480 * width / sourceWidth;
            LPDIRECTDRAWSURFACE source = surface(sourceWidth, 480, bits);
            uint32_t seed = 99;
            DDSURFACEDESC desc{};
            desc.dwSize = sizeof(desc);
            ASSERT_EQ(source->Lock(nullptr, &desc, 0, nullptr), DD_OK);
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < sourceWidth; ++x) {
                    seed = seed * 1103515245u + 12345u;
                    auto* row = static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch;
                    if (bits == 16)
                        reinterpret_cast<uint16_t*>(row)[x] = static_cast<uint16_t>(seed >> 9);
                    else // the unused top byte is noise too: no filter may pass it on
                        reinterpret_cast<uint32_t*>(row)[x] = seed;
                }
            ASSERT_EQ(source->Unlock(nullptr), DD_OK);
            LPDIRECTDRAWSURFACE whole = surface(width, height, bits);
            LPDIRECTDRAWSURFACE cut = surface(width, height, bits);
            LPDIRECTDRAWCLIPPER clipper = nullptr;
            ASSERT_EQ(directDraw->CreateClipper(0, &clipper, nullptr), DD_OK);
            ASSERT_EQ(cut->SetClipper(clipper), DD_OK);
            clipper->Release();
            ASSERT_EQ(whole->Blt(nullptr, source, nullptr, 0, nullptr), DD_OK);
            RECT shifted = {-3, 0, width - 3, height};
            ASSERT_EQ(cut->Blt(&shifted, source, nullptr, 0, nullptr), DD_OK);
            for (int y = 0; y < height; y += 7)
                for (int x = 0; x + 3 < width; ++x)
                    ASSERT_EQ(pixelAt(cut, x, y), pixelAt(whole, x + 3, y)) << x << "," << y;
            // Cut at the top only, the rows start in the middle of their pattern.
            RECT raised = {0, -2, width, height - 2};
            ASSERT_EQ(cut->Blt(&raised, source, nullptr, 0, nullptr), DD_OK);
            for (int y = 0; y + 2 < height; ++y)
                for (int x = 0; x < width; x += 5)
                    ASSERT_EQ(pixelAt(cut, x, y), pixelAt(whole, x, y + 2)) << x << "," << y;
            // The blue channel of a few pixels against the area's exact mean.
            for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {2, 2}, {width - 1, height - 1}, {77, 55}}) {
                double scale = static_cast<double>(sourceWidth) / width, sum = 0;
                for (int sy = 0; sy < 480; ++sy)
                    for (int sx = 0; sx < sourceWidth; ++sx) {
                        double wx = std::max(0.0, std::min(sx + 1.0, (x + 1) * scale) - std::max(sx + 0.0, x * scale));
                        double wy = std::max(0.0, std::min(sy + 1.0, (y + 1) * scale) - std::max(sy + 0.0, y * scale));
                        if (wx > 0 && wy > 0) {
                            uint32_t p = pixelAt(source, sx, sy);
                            double blue = bits == 16 ? (p & 31) * 255.0 / 31 : p & 0xFF;
                            sum += wx * wy * blue;
                        }
                    }
                double mean = sum / (scale * scale);
                uint32_t got = pixelAt(whole, x, y);
                double blue = bits == 16 ? (got & 31) * 255.0 / 31 : got & 0xFF;
                EXPECT_NEAR(blue, mean, bits == 16 ? 9 : 1.5) << x << "," << y;
            }
        }
    }
}

TEST_F(BlitRules, LostSurfacesAnswerUntilRestored)
{
    LPDIRECTDRAWSURFACE source = surface(4, 4);
    LPDIRECTDRAWSURFACE dest = surface(4, 4);
    ASSERT_EQ(fill(dest, nullptr, 0x123456), DD_OK);
    wb::loseSurfaces();
    LPDIRECTDRAWSURFACE fresh = surface(4, 4);
    EXPECT_EQ(fresh->IsLost(), DD_OK);
    EXPECT_EQ(dest->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(dest->Blt(nullptr, source, nullptr, 0, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(fresh->Blt(nullptr, source, nullptr, 0, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(dest->BltFast(0, 0, fresh, nullptr, 0), DDERR_SURFACELOST);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    EXPECT_EQ(dest->Lock(nullptr, &desc, 0, nullptr), DDERR_SURFACELOST);
    HDC dc = nullptr;
    EXPECT_EQ(dest->GetDC(&dc), DDERR_SURFACELOST);
    ASSERT_EQ(dest->Restore(), DD_OK);
    ASSERT_EQ(source->Restore(), DD_OK);
    EXPECT_EQ(dest->IsLost(), DD_OK);
    // What a lost surface held is gone.
    EXPECT_EQ(pixelAt(dest, 1, 1), 0u);
    EXPECT_EQ(dest->Blt(nullptr, source, nullptr, 0, nullptr), DD_OK);
}

TEST_F(BlitRules, BusyBlitterAnswersAsOftenAsTold)
{
    LPDIRECTDRAWSURFACE source = surface(4, 4);
    LPDIRECTDRAWSURFACE dest = surface(4, 4);
    wb::answerBusy(2);
    EXPECT_EQ(dest->Blt(nullptr, source, nullptr, 0, nullptr), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(dest->BltFast(0, 0, source, nullptr, 0), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(dest->Blt(nullptr, source, nullptr, 0, nullptr), DD_OK);
    wb::answerLockBusy(1);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    EXPECT_EQ(dest->Lock(nullptr, &desc, 0, nullptr), DDERR_WASSTILLDRAWING);
    ASSERT_EQ(dest->Lock(nullptr, &desc, 0, nullptr), DD_OK);
    EXPECT_EQ(dest->Unlock(nullptr), DD_OK);
}

} // namespace
