// Device-independent bitmaps from outside data: a packed DIB (an RT_BITMAP
// resource: header, colour table, pixels) or a BMP file. Every read is
// bounded by the data; a header whose sizes are impossible or ask for more
// pixels than the data holds is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wb {

struct DecodedBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, top row first
};

// Sizes beyond these come only from broken headers.
constexpr int maxBitmapSide = 16384;
constexpr int64_t maxBitmapPixels = int64_t(1) << 25;

bool decodePackedDib(const uint8_t* data, size_t size, DecodedBitmap* out);
bool decodeBmpFile(const uint8_t* data, size_t size, DecodedBitmap* out);

} // namespace wb
