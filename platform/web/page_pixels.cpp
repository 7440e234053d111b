#include "page_pixels.h"

namespace wb {

void toCanvasPixels(const uint32_t* from, uint32_t* to, int count)
{
    // Little-endian: the canvas's bytes R, G, B, A are the word 0xAABBGGRR.
    for (int i = 0; i < count; ++i) {
        const uint32_t p = from[i];
        to[i] = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
}

} // namespace wb
