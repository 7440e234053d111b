// The canvas takes bytes in the order red, green, blue, alpha; the core's
// pixels are 0x00RRGGBB words.
#pragma once

#include <cstdint>

namespace wb {

// `count` core pixels as opaque canvas pixels.
void toCanvasPixels(const uint32_t* from, uint32_t* to, int count);

} // namespace wb
