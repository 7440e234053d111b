// Surfaces for the DirectDraw and GDI tests: made in a chosen pixel format,
// filled and probed pixel by pixel through Lock.
#pragma once

#include <ddraw.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace gfxtest {

// Puts back what a test may have switched on in the platform (the layer's
// fault switches and surface controls; Windows has none).
void freshPlatform();

// The one place where the tests' formats are spelled out. Depths other than 8, 16 and 32 come back
// with their masks at zero.
inline DDPIXELFORMAT pixelFormat(int bits)
{
    DDPIXELFORMAT format{};
    format.dwSize = sizeof(format);
    format.dwRGBBitCount = static_cast<DWORD>(bits);
    // An 8-bit pixel is an index into a palette, so it has this extra flag and its colour masks
    // stay zero.
    format.dwFlags = bits == 8 ? DDPF_RGB | DDPF_PALETTEINDEXED8 : DDPF_RGB;
    if (bits == 16) {
        format.dwRBitMask = 0xF800;
        format.dwGBitMask = 0x07E0;
        format.dwBBitMask = 0x001F;
    } else if (bits == 32) {
        format.dwRBitMask = 0xFF0000;
        format.dwGBitMask = 0x00FF00;
        format.dwBBitMask = 0x0000FF;
    }
    return format;
}

class Surfaces : public testing::Test {
  protected:
    LPDIRECTDRAW directDraw = nullptr;
    // Each entry stands for one reference that TearDown releases. A test that calls CreateSurface
    // itself adds its surface here, and must not release that reference as well.
    std::vector<LPDIRECTDRAWSURFACE> made;

    void SetUp() override
    {
        // Comes first, since a fault left switched on could make the calls below fail.
        freshPlatform();
        ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
        ASSERT_EQ(directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    }

    void TearDown() override
    {
        // Surfaces go before the DirectDraw object that made them. The platform is reset last, so
        // the next test does not inherit this one's switches.
        for (LPDIRECTDRAWSURFACE surface : made)
            surface->Release();
        directDraw->Release();
        freshPlatform();
    }

    // An off-screen surface; bits 0 takes the display's format.
    LPDIRECTDRAWSURFACE surface(int width, int height, int bits = 32)
    {
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof(desc);
        // With bits 0 the pixel format flag is left out, which is how the display's own format is
        // asked for.
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | (bits ? DDSD_PIXELFORMAT : 0);
        desc.dwWidth = static_cast<DWORD>(width);
        desc.dwHeight = static_cast<DWORD>(height);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        if (bits)
            desc.ddpfPixelFormat = pixelFormat(bits);
        LPDIRECTDRAWSURFACE surface = nullptr;
        EXPECT_EQ(directDraw->CreateSurface(&desc, &surface, nullptr), DD_OK);
        // A failed creation has already been recorded by the EXPECT above. The caller then gets
        // null and nothing is queued for release.
        if (surface)
            made.push_back(surface);
        return surface;
    }
};

// Gives the pixel as the surface stores it: a palette index in 8 bits, a packed 5-6-5 value in 16,
// 0xRRGGBB in 32. No conversion is made between formats.
inline uint32_t pixelAt(LPDIRECTDRAWSURFACE surface, int x, int y)
{
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) {
        ADD_FAILURE() << "lock failed";
        // Has bits set above the low 24, so it cannot equal a value read from a real pixel.
        return 0xDEADBEEF;
    }
    // Rows are a pitch apart, not a width, because they may be padded. Widening y first keeps the
    // product from overflowing an int.
    const auto* row = static_cast<const uint8_t*>(desc.lpSurface) + static_cast<ptrdiff_t>(y) * desc.lPitch;
    uint32_t value = 0;
    switch (desc.ddpfPixelFormat.dwRGBBitCount) {
    case 8:
        value = row[x];
        break;
    case 16:
        value = reinterpret_cast<const uint16_t*>(row)[x];
        break;
    default: // the unused top byte is the platform's to keep
        value = reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
    surface->Unlock(nullptr);
    return value;
}

// Must return void, because ASSERT_EQ leaves the function with a plain return. A failed lock thus
// ends this helper but not the test that called it.
inline void setPixelAt(LPDIRECTDRAWSURFACE surface, int x, int y, uint32_t value)
{
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    auto* row = static_cast<uint8_t*>(desc.lpSurface) + static_cast<ptrdiff_t>(y) * desc.lPitch;
    switch (desc.ddpfPixelFormat.dwRGBBitCount) {
    case 8:
        // Narrower formats keep the low bits: 0x101 is stored as 1 here.
        row[x] = static_cast<uint8_t>(value);
        break;
    case 16:
        reinterpret_cast<uint16_t*>(row)[x] = static_cast<uint16_t>(value);
        break;
    default:
        reinterpret_cast<uint32_t*>(row)[x] = value;
    }
    surface->Unlock(nullptr);
}

// A null rectangle fills the whole surface. The value is in the surface's own pixel format, as in
// pixelAt.
inline HRESULT fill(LPDIRECTDRAWSURFACE surface, RECT* rect, uint32_t value)
{
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = value;
    return surface->Blt(rect, nullptr, nullptr, DDBLT_COLORFILL, &fx);
}

// Each pixel of a small picture its own value: 1 + x + 16 y.
inline void numberPixels(LPDIRECTDRAWSURFACE surface, int width, int height)
{
    // The pixel at (3, 2) gets 1 + 3 + 32 = 36. No pixel gets 0, the usual value of an empty
    // surface, and values stay distinct up to a width of 16.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            setPixelAt(surface, x, y, static_cast<uint32_t>(1 + x + 16 * y));
}

} // namespace gfxtest
