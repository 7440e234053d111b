// A PE32 image laid out in memory by its sections, as the system loader
// would place it: the first byte is the "MZ" header, every RVA is an offset.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wb {

struct PeImage {
    uint8_t* base = nullptr; // SizeOfImage bytes, read-only once mapped
    size_t size = 0;
    size_t mappedSize = 0; // size rounded up to whole pages
    uint32_t resourceRva = 0;
    uint32_t resourceSize = 0;
};

// Checks the headers and section table of a PE32 file image against its
// size and lays it out. False (and ERROR_BAD_EXE_FORMAT or
// ERROR_NOT_ENOUGH_MEMORY as the last error) when it cannot be used.
bool mapPeImage(const uint8_t* file, size_t fileSize, PeImage* image);
void unmapPeImage(PeImage* image);

// Little-endian reads; the caller has checked the bounds.
inline uint16_t peWord(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

inline uint32_t peDword(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

} // namespace wb
