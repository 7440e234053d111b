/*
 * Converts colours between COLORREF, 0x00RRGGBB and the pixels of 8, 16 and 32-bit surfaces, and
 * translates those depths to and from DirectDraw's format descriptions. Reading a pixel goes
 * through 0x00RRGGBB whatever its depth, and a COLORREF is made from that. A null palette stands
 * for the built-in colour cube in both directions, so writing and reading agree.
 */
#include "pixel_format.h"

#include <array>

namespace wb {

int bytesPerPixel(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 8:
        return 1;
    case 16:
        return 2;
    case 32:
        return 4;
    default:
        return 0;
    }
}

DDPIXELFORMAT describePixelFormat(int bitsPerPixel)
{
    DDPIXELFORMAT format{};
    format.dwSize = sizeof(format);
    format.dwRGBBitCount = static_cast<DWORD>(bitsPerPixel);
    // The colour masks stay zero for 8 bits, and bitsOfPixelFormat relies on that when it compares
    // them.
    if (bitsPerPixel == 8) {
        format.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
    } else if (bitsPerPixel == 16) {
        format.dwFlags = DDPF_RGB;
        format.dwRBitMask = 0xF800;
        format.dwGBitMask = 0x07E0;
        format.dwBBitMask = 0x001F;
    } else {
        format.dwFlags = DDPF_RGB;
        format.dwRBitMask = 0xFF0000;
        format.dwGBitMask = 0x00FF00;
        format.dwBBitMask = 0x0000FF;
    }
    return format;
}

int bitsOfPixelFormat(const DDPIXELFORMAT& format)
{
    // Each supported depth is described afresh and compared, so the two functions cannot drift
    // apart. Flags and masks must match exactly: a 16-bit format with 5 green bits gives 0.
    for (int bits : {8, 16, 32}) {
        DDPIXELFORMAT known = describePixelFormat(bits);
        if (format.dwFlags == known.dwFlags && format.dwRGBBitCount == known.dwRGBBitCount &&
            format.dwRBitMask == known.dwRBitMask && format.dwGBitMask == known.dwGBitMask &&
            format.dwBBitMask == known.dwBBitMask)
            return bits;
    }
    return 0;
}

const PALETTEENTRY* defaultPalette()
{
    static const std::array<PALETTEENTRY, 256> cube = [] {
        std::array<PALETTEENTRY, 256> entries{};
        for (int i = 0; i < 256; ++i) {
            // The index holds 3 bits of red, 3 of green and 2 of blue, each stretched to 0 to 255.
            // Index 37 is 001 001 01, which gives red 36, green 36 and blue 85.
            entries[i].peRed = static_cast<BYTE>(((i >> 5) & 7) * 255 / 7);
            entries[i].peGreen = static_cast<BYTE>(((i >> 2) & 7) * 255 / 7);
            entries[i].peBlue = static_cast<BYTE>((i & 3) * 255 / 3);
        }
        return entries;
    }();
    return cube.data();
}

uint8_t nearestPaletteIndex(const PALETTEENTRY* palette, int red, int green, int blue)
{
    int best = 0;
    // The start value is above any real distance, at most 3 * 255 * 255 = 195075 for byte
    // channels. Of equally near entries the lowest index wins, and an exact match ends the search.
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256 && bestDistance > 0; ++i) {
        int dr = palette[i].peRed - red, dg = palette[i].peGreen - green, db = palette[i].peBlue - blue;
        int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

uint32_t pixelFromColor(int bitsPerPixel, COLORREF color, const PALETTEENTRY* palette)
{
    int red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
    if (bitsPerPixel == 8)
        return nearestPaletteIndex(palette ? palette : defaultPalette(), red, green, blue);
    // The low bits are lost at this depth. Red 200 is stored as 25 and reads back as 206, so a
    // colour may not survive the round trip.
    if (bitsPerPixel == 16)
        return rgb565(red, green, blue);
    return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue);
}

uint32_t xrgbFromPixel(int bitsPerPixel, uint32_t pixel, const PALETTEENTRY* palette)
{
    if (bitsPerPixel == 8) {
        const PALETTEENTRY& entry = (palette ? palette : defaultPalette())[pixel & 0xFF];
        return static_cast<uint32_t>(entry.peRed) << 16 | static_cast<uint32_t>(entry.peGreen) << 8 | entry.peBlue;
    }
    if (bitsPerPixel == 16)
        return xrgbFrom565(static_cast<uint16_t>(pixel));
    // The padding byte may hold anything, so it is cleared to let equal colours compare equal.
    return pixel & 0xFFFFFF;
}

COLORREF colorFromPixel(int bitsPerPixel, uint32_t pixel, const PALETTEENTRY* palette)
{
    uint32_t xrgb = xrgbFromPixel(bitsPerPixel, pixel, palette);
    return RGB((xrgb >> 16) & 0xFF, (xrgb >> 8) & 0xFF, xrgb & 0xFF);
}

// For 8 bits the whole index counts, as it selects the colour. For 32 bits the top byte is left
// out.
uint32_t colorBitsMask(int bitsPerPixel)
{
    if (bitsPerPixel == 8)
        return 0xFF;
    if (bitsPerPixel == 16)
        return 0xFFFF;
    return 0xFFFFFF;
}

} // namespace wb
