// The name a tune's rendering goes by on the page: drawn from the Standard
// MIDI File's bytes, so the page finds a tune by what the game opens, whoever
// made the module (the game's own or an art pack's).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace wb {

// 64-bit FNV-1a of the bytes, as 16 lowercase hexadecimal digits.
inline std::string tuneName(const uint8_t* data, size_t bytes)
{
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (size_t i = 0; i < bytes; ++i) {
        hash ^= data[i];
        hash *= 0x100000001b3ULL;
    }
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return name;
}

} // namespace wb
