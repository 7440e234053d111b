// Real software surfaces for the media and game tests: a DirectDraw object,
// a 640x480 back buffer and a pool surface, with pixel helpers.
#pragma once

#include "media/bitmaps.h"
#include "media/primitives.h"
#include "state/globals.h"

#include <ddraw.h>
#include <windows.h>

#include "faults.h"
#include "gfx/controls.h"
#include "headless.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace testsurfaces {

// 32 bits as in the windowed sizes, or 16 (RGB565) as in full screen.
inline LPDIRECTDRAWSURFACE makeSurface(int width, int height, int bits = 32)
{
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.ddpfPixelFormat.dwSize = sizeof desc.ddpfPixelFormat;
    desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
    desc.ddpfPixelFormat.dwRGBBitCount = static_cast<DWORD>(bits);
    if (bits == 16) {
        desc.ddpfPixelFormat.dwRBitMask = 0xF800;
        desc.ddpfPixelFormat.dwGBitMask = 0x07E0;
        desc.ddpfPixelFormat.dwBBitMask = 0x001F;
    } else {
        desc.ddpfPixelFormat.dwRBitMask = 0xFF0000;
        desc.ddpfPixelFormat.dwGBitMask = 0x00FF00;
        desc.ddpfPixelFormat.dwBBitMask = 0x0000FF;
    }
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    LPDIRECTDRAWSURFACE surface = nullptr;
    EXPECT_EQ(directDraw->CreateSurface(&desc, &surface, nullptr), DD_OK);
    return surface;
}

// The raw pixel value at a point, read through Lock.
inline uint32_t rawAt(LPDIRECTDRAWSURFACE surface, int x, int y)
{
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK)
        return 0xDEADBEEF;
    const auto* row = static_cast<const uint8_t*>(desc.lpSurface) + static_cast<size_t>(y) * desc.lPitch;
    uint32_t value = 0;
    if (desc.ddpfPixelFormat.dwRGBBitCount == 16)
        value = reinterpret_cast<const uint16_t*>(row)[x];
    else
        value = reinterpret_cast<const uint32_t*>(row)[x];
    surface->Unlock(desc.lpSurface);
    return value;
}

// The colour the GDI reads back at a point.
inline COLORREF pixelAt(LPDIRECTDRAWSURFACE surface, int x, int y)
{
    HDC dc = nullptr;
    if (surface->GetDC(&dc) != DD_OK)
        return CLR_INVALID;
    const COLORREF colour = GetPixel(dc, x, y);
    surface->ReleaseDC(dc);
    return colour;
}

inline void fill(LPDIRECTDRAWSURFACE surface, COLORREF colour, LONG left, LONG top, LONG right, LONG bottom)
{
    RECT r = {left, top, right, bottom};
    ASSERT_EQ(fillColor(surface, colour, &r), DD_OK);
}

inline void release(LPDIRECTDRAWSURFACE& surface)
{
    if (surface)
        surface->Release();
    surface = nullptr;
}

// A DirectDraw object, a black back buffer and a pool of pure blue (all
// transparent) as large as the game's, keyed on blue.
class Surfaces : public ::testing::Test {
  protected:
    void SetUp() override { setUpSurfaces(); }
    void TearDown() override { tearDownSurfaces(); }

    void setUpSurfaces()
    {
        headless::install();
        wb::clearFaults();
        wb::clearSurfaceControls();
        ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
        ASSERT_EQ(directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
        backBuffer = makeSurface(640, 480);
        poolSurface = makeSurface(640, 1146);
        ASSERT_NE(backBuffer, nullptr);
        ASSERT_NE(poolSurface, nullptr);
        ASSERT_EQ(fillColor(backBuffer, RGB(0, 0, 0), nullptr), DD_OK);
        ASSERT_EQ(fillColor(poolSurface, transparentColor, nullptr), DD_OK);
        ASSERT_EQ(setSourceColorKey(poolSurface, transparentColor), DD_OK);
    }

    void tearDownSurfaces()
    {
        wb::clearFaults();
        wb::clearSurfaceControls();
        release(poolSurface);
        release(backBuffer);
        if (directDraw)
            directDraw->Release();
        directDraw = nullptr;
    }
};

} // namespace testsurfaces
