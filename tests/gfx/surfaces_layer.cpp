// The surface calls the layer can be made to fail, by name.
#include "surfaces.h"

#include "faults.h"

#include <functional>

namespace {

using SurfaceFaults = gfxtest::Surfaces;


// Every call that can fail on the platform can be made to fail by name.
TEST_F(SurfaceFaults, FailOnPurposeByName)
{
    // Both surfaces are made before any fault is armed, so the fixture's own creation calls are
    // not the ones that fail.
    LPDIRECTDRAWSURFACE source = surface(4, 4);
    LPDIRECTDRAWSURFACE dest = surface(4, 4);
    PALETTEENTRY entries[256] = {};
    // Releases whatever the call made, so the successful second round leaks nothing. The object is
    // read through its address inside the body, after the creating call has run, so the order in
    // which the arguments are evaluated does not matter.
    auto released = [](HRESULT result, auto** object) {
        if (*object)
            (*object)->Release();
        return result;
    };
    // The name is what injectFault is given, and the call must succeed when no fault is armed,
    // since each case is run a second time.
    struct Case {
        const char* name;
        std::function<HRESULT()> call;
    } cases[] = {
        {"DirectDrawCreate",
         [&] {
             LPDIRECTDRAW dd = nullptr;
             return released(DirectDrawCreate(nullptr, &dd, nullptr), &dd);
         }},
        {"SetCooperativeLevel", [&] { return directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL); }},
        {"CreateSurface",
         [&] {
             // Made by hand because the fixture's surface() expects DD_OK and would report the
             // intended failure as a test failure.
             DDSURFACEDESC desc{};
             desc.dwSize = sizeof(desc);
             desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
             desc.dwWidth = desc.dwHeight = 4;
             desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
             LPDIRECTDRAWSURFACE s = nullptr;
             return released(directDraw->CreateSurface(&desc, &s, nullptr), &s);
         }},
        {"CreateClipper",
         [&] {
             LPDIRECTDRAWCLIPPER c = nullptr;
             return released(directDraw->CreateClipper(0, &c, nullptr), &c);
         }},
        {"CreatePalette",
         [&] {
             LPDIRECTDRAWPALETTE p = nullptr;
             return released(directDraw->CreatePalette(DDPCAPS_8BIT, entries, &p, nullptr), &p);
         }},
        {"SetClipper", [&] { return dest->SetClipper(nullptr); }},
        {"SetPalette", [&] { return dest->SetPalette(nullptr); }},
        {"SetColorKey", [&] { return dest->SetColorKey(DDCKEY_SRCBLT, nullptr); }},
        {"Blt", [&] { return dest->Blt(nullptr, source, nullptr, 0, nullptr); }},
        {"BltFast", [&] { return dest->BltFast(0, 0, source, nullptr, 0); }},
        {"Restore", [&] { return dest->Restore(); }},
        {"Lock",
         [&] {
             DDSURFACEDESC desc{};
             desc.dwSize = sizeof(desc);
             HRESULT result = dest->Lock(nullptr, &desc, 0, nullptr);
             // Unlocks after the successful round; otherwise dest would stay locked for the case
             // that follows.
             if (result == DD_OK)
                 dest->Unlock(nullptr);
             return result;
         }},
        {"GetDC",
         [&] {
             HDC dc = nullptr;
             HRESULT result = dest->GetDC(&dc);
             // The device context is given back only when one was obtained; the faulted round has
             // none.
             if (result == DD_OK)
                 dest->ReleaseDC(dc);
             return result;
         }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Armed directly before the call it is meant for. The first call must use the fault up, so
        // that the second succeeds and the next case starts with none pending.
        wb::injectFault(c.name, 0, 1);
        EXPECT_TRUE(FAILED(c.call()));
        EXPECT_EQ(c.call(), DD_OK); // only once
    }
}

} // namespace
