// The three pixel formats of the layer's surfaces and how colours map into
// them: 8 bits through a palette, 16 bits RGB565, 32 bits XRGB8888.
#pragma once

#include <ddraw.h>

#include <cstdint>

namespace wb {

// Bytes a pixel of a supported format takes; 0 for an unsupported one.
int bytesPerPixel(int bitsPerPixel);
// The description DirectDraw gives of a format.
DDPIXELFORMAT describePixelFormat(int bitsPerPixel);
// The bit count of a described format; 0 when the layer does not make it.
int bitsOfPixelFormat(const DDPIXELFORMAT& format);

// The 256 entries an 8-bit surface uses when no palette is attached: the
// 3-3-2 colour cube.
const PALETTEENTRY* defaultPalette();
uint8_t nearestPaletteIndex(const PALETTEENTRY* palette, int red, int green, int blue);

// A COLORREF as the GDI writes it into a pixel, and back.
uint32_t pixelFromColor(int bitsPerPixel, COLORREF color, const PALETTEENTRY* palette);
COLORREF colorFromPixel(int bitsPerPixel, uint32_t pixel, const PALETTEENTRY* palette);

// 0x00RRGGBB, the windows' pixels, from a pixel and back.
uint32_t xrgbFromPixel(int bitsPerPixel, uint32_t pixel, const PALETTEENTRY* palette);
inline uint32_t xrgbFrom565(uint16_t pixel)
{
    uint32_t r = (pixel >> 11) & 31, g = (pixel >> 5) & 63, b = pixel & 31;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}
inline uint16_t rgb565(int red, int green, int blue)
{
    return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3));
}

// The bits of a pixel that hold colour (the padding byte of XRGB is not one).
uint32_t colorBitsMask(int bitsPerPixel);

} // namespace wb
