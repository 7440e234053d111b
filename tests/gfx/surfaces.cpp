// Making surfaces, describing them, their colour keys and references.
#include "surfaces.h"

#include <functional>

namespace {

// TEST_F pastes the fixture's name into the test's class name, which a name qualified with a
// namespace would break. This local class gives the shared fixture a plain name.
class Surfaces : public gfxtest::Surfaces {};

TEST_F(Surfaces, DescribeTheirFormat)
{
    struct Case {
        int bits;
        DWORD flags, red, green, blue;
        int bytes;
    } cases[] = {
        {8, DDPF_RGB | DDPF_PALETTEINDEXED8, 0, 0, 0, 1},
        {16, DDPF_RGB, 0xF800, 0x07E0, 0x001F, 2},
        {32, DDPF_RGB, 0xFF0000, 0x00FF00, 0x0000FF, 4},
        {0, DDPF_RGB, 0xFF0000, 0x00FF00, 0x0000FF, 4}, // a windowed display's own format
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // The fixture keeps the surface in its made list and releases it in TearDown, so the loop
        // has nothing to free.
        LPDIRECTDRAWSURFACE s = surface(13, 7, c.bits);
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof(desc);
        ASSERT_EQ(s->GetSurfaceDesc(&desc), DD_OK);
        EXPECT_EQ(desc.dwWidth, 13u);
        EXPECT_EQ(desc.dwHeight, 7u);
        // A row may be padded, so the pitch is only bounded from below: 13 pixels of 2 bytes need
        // at least 26 bytes.
        EXPECT_GE(desc.lPitch, 13 * c.bytes);
        EXPECT_EQ(desc.ddpfPixelFormat.dwFlags, c.flags);
        EXPECT_EQ(desc.ddpfPixelFormat.dwRBitMask, c.red);
        EXPECT_EQ(desc.ddpfPixelFormat.dwGBitMask, c.green);
        EXPECT_EQ(desc.ddpfPixelFormat.dwBBitMask, c.blue);
        EXPECT_TRUE(desc.ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN);
        DDSURFACEDESC locked{};
        locked.dwSize = sizeof(locked);
        // Left 3, top 2. Locking a part must give the address of its top left pixel, while the
        // pitch stays that of the whole surface. In 16 bits that pixel lies two pitches and 3 * 2
        // = 6 bytes past the start.
        RECT part = {3, 2, 5, 4};
        ASSERT_EQ(s->Lock(&part, &locked, DDLOCK_WAIT, nullptr), DD_OK);
        ASSERT_EQ(s->Unlock(nullptr), DD_OK);
        // The whole surface is locked after the part was unlocked, so the comparison below also
        // relies on the pixels staying at one address between locks. The record is reused with the
        // size it was given above.
        ASSERT_EQ(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        EXPECT_EQ(static_cast<uint8_t*>(locked.lpSurface),
                  static_cast<uint8_t*>(desc.lpSurface) + 2 * desc.lPitch + 3 * c.bytes);
        ASSERT_EQ(s->Unlock(nullptr), DD_OK);
    }
}

TEST_F(Surfaces, RefusesDescriptionsTheGameNeverMakes)
{
    // Takes its own copy of the description and fills in the size, so a refusal comes from the
    // other fields. The pointer starts as 1, not null, so that the check proves a failed
    // CreateSurface clears it.
    auto attempt = [&](DDSURFACEDESC desc) {
        desc.dwSize = sizeof(desc);
        LPDIRECTDRAWSURFACE s = reinterpret_cast<LPDIRECTDRAWSURFACE>(1);
        HRESULT result = directDraw->CreateSurface(&desc, &s, nullptr);
        EXPECT_EQ(s, nullptr);
        return result;
    };
    DDSURFACEDESC plain{};
    plain.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    plain.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    plain.dwWidth = 10;
    plain.dwHeight = 10;

    // Width and height still hold 10 here, but without their flags they do not count as given.
    DDSURFACEDESC noSize = plain;
    noSize.dwFlags = DDSD_CAPS;
    EXPECT_EQ(attempt(noSize), DDERR_INVALIDPARAMS);
    DDSURFACEDESC zero = plain;
    zero.dwWidth = 0;
    EXPECT_EQ(attempt(zero), DDERR_INVALIDPARAMS);
    // At four bytes a pixel, two sides of 2^31 - 1 come to nearly 2^64 bytes, past what a signed
    // 64-bit size holds. That has to be refused as a bad parameter, not wrap round to a small
    // allocation.
    DDSURFACEDESC huge = plain;
    huge.dwWidth = 0x7FFFFFFF;
    huge.dwHeight = 0x7FFFFFFF;
    EXPECT_EQ(attempt(huge), DDERR_INVALIDPARAMS);
    // 16384 * 16384 is 2^28 pixels, or 1 GiB at four bytes each. The sides are reasonable in
    // themselves, so the answer is about memory and not about parameters.
    DDSURFACEDESC tooManyBytes = plain;
    tooManyBytes.dwWidth = 16384;
    tooManyBytes.dwHeight = 16384;
    EXPECT_EQ(attempt(tooManyBytes), DDERR_OUTOFMEMORY);
    DDSURFACEDESC oddFormat = plain;
    oddFormat.dwFlags |= DDSD_PIXELFORMAT;
    oddFormat.ddpfPixelFormat = gfxtest::pixelFormat(16);
    // Green gets five bits instead of six while red and blue stay as pixelFormat set them. One
    // differing mask is enough for a refusal.
    oddFormat.ddpfPixelFormat.dwGBitMask = 0x03E0; // 555
    EXPECT_EQ(attempt(oddFormat), DDERR_INVALIDPIXELFORMAT);
    // The capabilities are still filled in; only the flag that declares them is gone.
    DDSURFACEDESC noCaps = plain;
    noCaps.dwFlags &= ~DDSD_CAPS;
    EXPECT_EQ(attempt(noCaps), DDERR_INVALIDPARAMS);

    DDSURFACEDESC flipping{};
    flipping.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    flipping.dwBackBufferCount = 1;
    flipping.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    // SetUp chose DDSCL_NORMAL, and a primary with back buffers to flip needs exclusive mode.
    EXPECT_EQ(attempt(flipping), DDERR_NOEXCLUSIVEMODE);

    DDSURFACEDESC primary{};
    primary.dwSize = sizeof(primary);
    primary.dwFlags = DDSD_CAPS;
    primary.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    LPDIRECTDRAWSURFACE first = nullptr;
    ASSERT_EQ(directDraw->CreateSurface(&primary, &first, nullptr), DD_OK);
    // The first primary stays alive until TearDown, which is what makes the second attempt fail.
    made.push_back(first);
    EXPECT_EQ(attempt(primary), DDERR_PRIMARYSURFACEALREADYEXISTS);

    // A second DirectDraw object on which no cooperative level was set. The description is one
    // that lacks nothing else, so the missing level is the reason for the refusal. attempt cannot
    // be used, since it goes through the fixture's object.
    LPDIRECTDRAW fresh = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &fresh, nullptr), DD_OK);
    LPDIRECTDRAWSURFACE s = nullptr;
    DDSURFACEDESC desc = plain;
    desc.dwSize = sizeof(desc);
    EXPECT_EQ(fresh->CreateSurface(&desc, &s, nullptr), DDERR_NOCOOPERATIVELEVELSET);
    EXPECT_EQ(fresh->SetDisplayMode(640, 480, 16), DDERR_NOEXCLUSIVEMODE);
    // Exclusive mode needs a window, whereas SetUp passes null with DDSCL_NORMAL and succeeds.
    EXPECT_EQ(fresh->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE), DDERR_INVALIDPARAMS);
    // A count of zero shows that the refused calls left no reference behind.
    EXPECT_EQ(fresh->Release(), 0u);
}

// Every record a caller fills carries its size, and only the platform's own
// size is taken: a record laid out for another platform would be misread.
TEST_F(Surfaces, RecordsOfAnyOtherSizeAreRefused)
{
    LPDIRECTDRAWSURFACE s = surface(4, 4);
    // Each call writes the given size into an otherwise valid record, so the size alone decides
    // between DD_OK and a refusal.
    struct Call {
        const char* name;
        DWORD size;   // the platform's own
        // It has to differ from size, as it does where pointers take 8 bytes, because the loop
        // below expects size to be accepted and size32 to be refused.
        DWORD size32; // the same record's size on 32-bit Windows
        std::function<HRESULT(DWORD)> call;
    };
    const Call calls[] = {
        {"CreateSurface", sizeof(DDSURFACEDESC), 108,
         [&](DWORD size) {
             DDSURFACEDESC desc{};
             desc.dwSize = size;
             desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
             desc.dwWidth = desc.dwHeight = 2;
             desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
             LPDIRECTDRAWSURFACE other = nullptr;
             const HRESULT result = directDraw->CreateSurface(&desc, &other, nullptr);
             // Handed to the fixture for release, whichever size was being tried.
             if (other)
                 made.push_back(other);
             return result;
         }},
        {"Lock", sizeof(DDSURFACEDESC), 108,
         [&](DWORD size) {
             DDSURFACEDESC desc{};
             desc.dwSize = size;
             const HRESULT result = s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
             // Unlocked after a success so that the later locks and blits find the surface free.
             if (result == DD_OK)
                 s->Unlock(nullptr);
             return result;
         }},
        {"GetSurfaceDesc", sizeof(DDSURFACEDESC), 108,
         [&](DWORD size) {
             DDSURFACEDESC desc{};
             desc.dwSize = size;
             return s->GetSurfaceDesc(&desc);
         }},
        {"Blt colour fill", sizeof(DDBLTFX), 100,
         [&](DWORD size) {
             DDBLTFX fx{};
             fx.dwSize = size;
             return s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx);
         }},
        {"Blt mirrored", sizeof(DDBLTFX), 100,
         [&](DWORD size) {
             DDBLTFX fx{};
             fx.dwSize = size;
             fx.dwDDFX = DDBLTFX_MIRRORLEFTRIGHT;
             // The surface is both source and destination, and the null rectangles take all of it.
             return s->Blt(nullptr, s, nullptr, DDBLT_DDFX, &fx);
         }},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(c.size), DD_OK);
        // Zero is a record whose size was left unset. One byte less and eight more show that the
        // size must match exactly, so a larger record is refused as well as a smaller one.
        for (const DWORD wrong : {DWORD{0}, c.size32, c.size - 1, c.size + 8})
            EXPECT_EQ(c.call(wrong), DDERR_INVALIDPARAMS) << wrong;
    }
}

TEST_F(Surfaces, ColorKeysAndReferences)
{
    LPDIRECTDRAWSURFACE s = surface(4, 4);
    DDCOLORKEY key{};
    EXPECT_EQ(s->GetColorKey(DDCKEY_SRCBLT, &key), DDERR_NOCOLORKEY);
    // Low and high ends are equal, so the key is a single colour: pure blue in the 32-bit format
    // that surface() makes by default.
    DDCOLORKEY blue = {0xFF, 0xFF};
    ASSERT_EQ(s->SetColorKey(DDCKEY_SRCBLT, &blue), DD_OK);
    ASSERT_EQ(s->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    EXPECT_EQ(key.dwColorSpaceLowValue, 0xFFu);
    EXPECT_EQ(key.dwColorSpaceHighValue, 0xFFu);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(s->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_TRUE(desc.dwFlags & DDSD_CKSRCBLT);
    EXPECT_EQ(s->SetColorKey(0x2 /* a destination key */, &blue), DDERR_INVALIDPARAMS);
    // A null key removes the one that was set, and the surface answers again as it did when new.
    ASSERT_EQ(s->SetColorKey(DDCKEY_SRCBLT, nullptr), DD_OK);
    EXPECT_EQ(s->GetColorKey(DDCKEY_SRCBLT, &key), DDERR_NOCOLORKEY);

    // Both calls return the count after the change: 1 at creation, 2, then 1 again.
    EXPECT_EQ(s->AddRef(), 2u);
    EXPECT_EQ(s->Release(), 1u);
    LPDIRECTDRAWCLIPPER clipper = nullptr;
    ASSERT_EQ(directDraw->CreateClipper(0, &clipper, nullptr), DD_OK);
    ASSERT_EQ(s->SetClipper(clipper), DD_OK);
    EXPECT_EQ(clipper->AddRef(), 3u); // ours, the surface's, and this one
    EXPECT_EQ(clipper->Release(), 2u);
    // The test now holds no reference of its own. The pointer stays usable below because the
    // surface holds the last one until TearDown.
    EXPECT_EQ(clipper->Release(), 1u); // the surface keeps it alive
    // Starts as 1 so that the null found afterwards must have been written by GetHWnd: this
    // clipper was given no window.
    HWND window = reinterpret_cast<HWND>(1);
    EXPECT_EQ(clipper->GetHWnd(&window), DD_OK);
    EXPECT_EQ(window, nullptr);
}

} // namespace
