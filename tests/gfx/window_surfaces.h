// The surfaces the layer's window tests make: the windowed primary, which
// stands for the screen, and plain offscreen surfaces to draw and show.
#pragma once

#include <ddraw.h>
#include <gtest/gtest.h>

namespace gfxtest {

inline LPDIRECTDRAWSURFACE windowedPrimary(LPDIRECTDRAW directDraw)
{
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    LPDIRECTDRAWSURFACE made = nullptr;
    EXPECT_EQ(directDraw->CreateSurface(&desc, &made, nullptr), DD_OK);
    return made;
}

inline LPDIRECTDRAWSURFACE offscreen(LPDIRECTDRAW directDraw, int width, int height)
{
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    LPDIRECTDRAWSURFACE made = nullptr;
    EXPECT_EQ(directDraw->CreateSurface(&desc, &made, nullptr), DD_OK);
    return made;
}

} // namespace gfxtest
