// Colours into pixels: SetPixel and GetPixel through a surface's device
// context in the three formats, which the game's colour matching relies on.
#include "surfaces.h"

#include <windows.h>

namespace {

using gfxtest::pixelAt;

// Checks how a colour given to a device context becomes a stored pixel and what colour is read
// back. The tests draw through the context, release it and then compare the raw pixel, because a
// surface whose context is still out refuses to be locked or copied. They cover the fixed formats,
// matching through a palette, and the errors around holding and releasing a context.
class Pixels : public gfxtest::Surfaces {};

TEST_F(Pixels, SetPixelWritesWhatAFillOfTheColourWould)
{
    // At 16 bits the low bits are dropped, and reading back repeats the high ones: red 200 is
    // stored as 25, or 0xC800, and comes back as 25 * 8 + 25 / 4 = 206. A COLORREF has red in its
    // low byte while the 32-bit pixel has it above green and blue, so RGB(1, 2, 3) is stored as
    // 0x010203.
    struct Case {
        int bits;
        COLORREF color;
        uint32_t raw;
        COLORREF readBack;
    } cases[] = {
        {16, RGB(0, 0, 0), 0x0000, RGB(0, 0, 0)},
        {16, RGB(255, 255, 255), 0xFFFF, RGB(255, 255, 255)},
        {16, RGB(7, 3, 7), 0x0000, RGB(0, 0, 0)},             // near black is black at 16 bits
        {16, RGB(248, 252, 248), 0xFFFF, RGB(255, 255, 255)}, // and near white white
        {16, RGB(255, 0, 0), 0xF800, RGB(255, 0, 0)},
        {16, RGB(0, 0, 255), 0x001F, RGB(0, 0, 255)},
        {16, RGB(200, 0, 0), 0xC800, RGB(206, 0, 0)},
        {32, RGB(1, 2, 3), 0x010203, RGB(1, 2, 3)},
        {32, RGB(0, 0, 255), 0x0000FF, RGB(0, 0, 255)},
        {8, RGB(255, 255, 255), 0xFF, RGB(255, 255, 255)}, // the 3-3-2 cube without a palette
        {8, RGB(0, 0, 250), 0x03, RGB(0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, colour " << std::hex << c.color);
        LPDIRECTDRAWSURFACE s = surface(4, 4, c.bits);
        HDC dc = nullptr;
        ASSERT_EQ(s->GetDC(&dc), DD_OK);
        EXPECT_EQ(SetPixel(dc, 2, 1, c.color), c.readBack);
        EXPECT_EQ(GetPixel(dc, 2, 1), c.readBack);
        EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
        // On a 4x4 surface, column 4 and column -1 are the first ones outside on either side.
        EXPECT_EQ(SetPixel(dc, 4, 0, c.color), CLR_INVALID);
        EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
        ASSERT_EQ(s->ReleaseDC(dc), DD_OK);
        EXPECT_EQ(pixelAt(s, 2, 1), c.raw);
    }
}

TEST_F(Pixels, EightBitsMatchTheNearestPaletteEntry)
{
    PALETTEENTRY entries[256] = {};
    entries[1] = {200, 0, 0, 0};
    entries[2] = {255, 255, 255, 0};
    entries[3] = {0, 0, 255, 0};
    // Left at zero, these entries would be black like entry 0, and the index expected for dark
    // grey below would not be the only right one.
    for (int i = 4; i < 256; ++i)
        entries[i] = {0, 128, 0, 0};
    LPDIRECTDRAWPALETTE palette = nullptr;
    ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT, entries, &palette, nullptr), DD_OK);
    LPDIRECTDRAWSURFACE s = surface(4, 4, 8);
    ASSERT_EQ(s->SetPalette(palette), DD_OK);
    palette->Release(); // the surface keeps it
    HDC dc = nullptr;
    ASSERT_EQ(s->GetDC(&dc), DD_OK);
    // The squared distance to entry 1 is 100 + 400 + 25 = 525, far less than to any other entry.
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(190, 20, 5)), RGB(200, 0, 0));
    EXPECT_EQ(SetPixel(dc, 1, 0, RGB(240, 250, 240)), RGB(255, 255, 255));
    EXPECT_EQ(SetPixel(dc, 2, 0, RGB(0, 0, 255)), RGB(0, 0, 255));
    EXPECT_EQ(SetPixel(dc, 3, 0, RGB(10, 10, 10)), RGB(0, 0, 0));
    ASSERT_EQ(s->ReleaseDC(dc), DD_OK);
    EXPECT_EQ(pixelAt(s, 0, 0), 1u);
    EXPECT_EQ(pixelAt(s, 1, 0), 2u);
    EXPECT_EQ(pixelAt(s, 2, 0), 3u);
    EXPECT_EQ(pixelAt(s, 3, 0), 0u);
    // A 16-bit surface takes no palette.
    EXPECT_EQ(surface(2, 2, 16)->SetPalette(palette), DDERR_INVALIDPIXELFORMAT);
}

TEST_F(Pixels, DeviceContextHoldsTheSurfaceUntilReleased)
{
    LPDIRECTDRAWSURFACE s = surface(4, 4);
    LPDIRECTDRAWSURFACE other = surface(4, 4);
    HDC dc = nullptr;
    HDC second = nullptr;
    ASSERT_EQ(s->GetDC(&dc), DD_OK);
    EXPECT_EQ(s->GetDC(&second), DDERR_DCALREADYCREATED);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    // Without DDLOCK_WAIT the call reports the busy surface at once.
    EXPECT_EQ(s->Lock(nullptr, &desc, 0, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(other->Blt(nullptr, s, nullptr, 0, nullptr), DDERR_SURFACEBUSY);
    // A context can be given back only to the surface it came from, and this failed attempt leaves
    // it valid for the release below.
    EXPECT_EQ(other->ReleaseDC(dc), DDERR_NODC);
    ASSERT_EQ(s->ReleaseDC(dc), DD_OK);
    EXPECT_EQ(s->ReleaseDC(dc), DDERR_NODC);
    // The released context is gone: drawing through it does nothing.
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(255, 255, 255)), CLR_INVALID);
    EXPECT_EQ(other->Blt(nullptr, s, nullptr, 0, nullptr), DD_OK);
}

} // namespace
