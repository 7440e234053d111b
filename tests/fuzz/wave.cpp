// parseWave on arbitrary bytes: it must never read outside the image, and
// what it finds must lie inside it.
#include "media/sounds.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool inside(const void* p, size_t bytes, const uint8_t* image, size_t size)
{
    auto* at = static_cast<const uint8_t*>(p);
    return at >= image && bytes <= size && at - image <= static_cast<ptrdiff_t>(size - bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    // An exactly sized copy, so any read past the end is caught.
    auto image = std::make_unique<uint8_t[]>(size ? size : 1);
    if (size)
        std::memcpy(image.get(), input, size);
    WAVEFORMATEX* format;
    BYTE* data;
    DWORD bytes;
    if (parseWave(image.get(), static_cast<DWORD>(size), &format, &data, &bytes)) {
        // The buffer reads the format through wBitsPerSample.
        if (!inside(format, 16, image.get(), size) || !inside(data, bytes, image.get(), size))
            std::abort();
    }
    parseWave(image.get(), static_cast<DWORD>(size), nullptr, &data, &bytes);
    parseWave(image.get(), static_cast<DWORD>(size), &format, nullptr, nullptr);
    return 0;
}
