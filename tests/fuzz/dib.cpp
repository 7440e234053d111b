// The DIB decoder on arbitrary bytes, as a bitmap resource and as a BMP file:
// it must refuse or decode, never read out of bounds or allocate wildly.
#include "gfx/dib.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wb::DecodedBitmap bitmap;
    if (wb::decodePackedDib(data, size, &bitmap) && bitmap.pixels.size() != size_t(bitmap.width) * bitmap.height)
        __builtin_trap();
    if (wb::decodeBmpFile(data, size, &bitmap) && bitmap.pixels.size() != size_t(bitmap.width) * bitmap.height)
        __builtin_trap();
    return 0;
}
