/*
 * Judges a MIDI file by stepping from chunk to chunk by their stated lengths, without looking at
 * the events inside a track.
 */
#include "midi_file.h"

#include <cstring>

namespace wb {
namespace {

uint32_t bigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint16_t bigEndian16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

} // namespace

bool isStandardMidiFile(const uint8_t* data, size_t bytes)
{
    if (!data || bytes < 14 || std::memcmp(data, "MThd", 4) != 0)
        return false;
    uint32_t headerLength = bigEndian32(data + 4);
    uint16_t format = bigEndian16(data + 8);
    uint16_t tracks = bigEndian16(data + 10);
    uint16_t division = bigEndian16(data + 12);
    // At least 14 bytes are there, so bytes - 8 cannot wrap.
    if (headerLength < 6 || headerLength > bytes - 8 || format > 2 || tracks == 0 || division == 0)
        return false;

    size_t at = 8 + size_t(headerLength);
    int found = 0;
    while (found < tracks) {
        if (bytes - at < 8)
            return false;
        uint32_t length = bigEndian32(data + at + 4);
        // Subtracting keeps a huge length from overflowing, as at never passes bytes.
        if (length > bytes - at - 8)
            return false;
        if (std::memcmp(data + at, "MTrk", 4) == 0)
            ++found;
        // Chunks of other types are stepped over uncounted.
        at += 8 + size_t(length);
    }
    return true;
}

} // namespace wb
