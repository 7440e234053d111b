// Pixels that blits and the GDI draw into: a surface's memory or a window's
// client area.
#pragma once

#include <wingdi.h>

#include <cstddef>
#include <cstdint>

namespace wb {

struct Canvas {
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0; // bytes a row
    int bitsPerPixel = 32;
    const PALETTEENTRY* palette = nullptr; // at 8 bits: the colours of the indices

    uint8_t* row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * pitch; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint32_t get(int x, int y) const;
    void put(int x, int y, uint32_t pixel) const;
};

inline uint32_t Canvas::get(int x, int y) const
{
    const uint8_t* line = row(y);
    if (bitsPerPixel == 8)
        return line[x];
    if (bitsPerPixel == 16)
        return reinterpret_cast<const uint16_t*>(line)[x];
    return reinterpret_cast<const uint32_t*>(line)[x];
}

inline void Canvas::put(int x, int y, uint32_t pixel) const
{
    uint8_t* line = row(y);
    if (bitsPerPixel == 8)
        line[x] = static_cast<uint8_t>(pixel);
    else if (bitsPerPixel == 16)
        reinterpret_cast<uint16_t*>(line)[x] = static_cast<uint16_t>(pixel);
    else
        reinterpret_cast<uint32_t*>(line)[x] = pixel;
}

} // namespace wb
