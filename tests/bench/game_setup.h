// The surfaces and the game pool that the media and game benchmarks draw
// with, as the windowed game has them (the display's format).
#pragma once

#include "media/bitmaps.h"
#include "state/globals.h"

#include <ddraw.h>
#include <windows.h>

#include "headless.h"

#include <cstdio>
#include <cstdlib>

namespace benchsetup {

inline LPDIRECTDRAWSURFACE makeSurface(int width, int height)
{
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    LPDIRECTDRAWSURFACE surface = nullptr;
    if (directDraw->CreateSurface(&desc, &surface, nullptr) != DD_OK) {
        std::fputs("cannot make a surface\n", stderr);
        std::abort();
    }
    return surface;
}

// A DirectDraw object, a 640x480 back buffer and GAMEPOOL loaded from
// Radido.dll with its colour key, as the game screen has them.
inline void setUpGameSurfaces()
{
    headless::install();
    if (DirectDrawCreate(nullptr, &directDraw, nullptr) != DD_OK ||
        directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL) != DD_OK) {
        std::fputs("cannot make DirectDraw\n", stderr);
        std::abort();
    }
    backBuffer = makeSurface(640, 480);
    resourceModule = LoadLibraryA("Radido.dll");
    sizeMode = Large;
    if (!resourceModule || !loadGraphicsPool("GAMEPOOL")) {
        std::fputs("cannot load GAMEPOOL from Radido.dll\n", stderr);
        std::abort();
    }
}

inline void tearDownGameSurfaces()
{
    for (LPDIRECTDRAWSURFACE* s : {&poolSurface, &backBuffer}) {
        if (*s)
            (*s)->Release();
        *s = nullptr;
    }
    if (resourceModule)
        FreeLibrary(resourceModule);
    resourceModule = nullptr;
    if (directDraw)
        directDraw->Release();
    directDraw = nullptr;
}

} // namespace benchsetup
