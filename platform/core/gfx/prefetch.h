// Asking for rows a few ahead of the one being drawn. A frame finds its
// pictures out of the caches, and a row of a 640-pixel picture begins on
// another page than the last, where the processor's own prefetching stops.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wb {

constexpr int prefetchRows = 4;

inline void prefetchForReading(const void* start, size_t bytes)
{
    constexpr size_t line = 64;
    const auto* at = static_cast<const uint8_t*>(start);
    for (size_t offset = 0; offset < bytes; offset += line)
        __builtin_prefetch(at + offset, 0);
    if (bytes > 0)
        __builtin_prefetch(at + bytes - 1, 0);
}

inline void prefetchForWriting(void* start, size_t bytes)
{
    constexpr size_t line = 64;
    auto* at = static_cast<uint8_t*>(start);
    for (size_t offset = 0; offset < bytes; offset += line)
        __builtin_prefetch(at + offset, 1);
    if (bytes > 0)
        __builtin_prefetch(at + bytes - 1, 1);
}

} // namespace wb
