// Builds RIFF images for the sound tests: chunks as given, each padded to an
// even length unless told otherwise, with the RIFF length worked out or
// forced.
#pragma once

#include <dsound.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace soundtest {

// One chunk as the test wants it written. A declaredSize changes only the length in the chunk's
// header, as the body is still written whole; pad set to false leaves out the extra byte after an
// odd body.
struct Chunk {
    Chunk(std::string chunkId, std::vector<uint8_t> chunkBody, std::optional<uint32_t> size = {}, bool padded = true)
        : id(std::move(chunkId)), body(std::move(chunkBody)), declaredSize(size), pad(padded)
    {}
    std::string id;
    std::vector<uint8_t> body;
    std::optional<uint32_t> declaredSize; // else the body's size
    bool pad;
};

// Lowest byte first, as RIFF stores numbers: 0x01020304 becomes 04 03 02 01.
inline void put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// One chunk with a 3-byte body takes 12 + 8 + 3 + 1 = 24 bytes, and the RIFF length becomes 16.
inline std::vector<uint8_t> riff(const std::vector<Chunk>& chunks, std::optional<uint32_t> riffLength = {},
                                 const char* form = "WAVE")
{
    std::vector<uint8_t> out;
    // The explicit 8 keeps the four zero bytes, which would otherwise end the string after "RIFF".
    for (char c : std::string("RIFF\0\0\0\0", 8) + std::string(form, 4))
        out.push_back(static_cast<uint8_t>(c));
    for (const Chunk& chunk : chunks) {
        for (char c : chunk.id)
            out.push_back(static_cast<uint8_t>(c));
        // The declared size leaves out the pad byte.
        put32(out, chunk.declaredSize.value_or(static_cast<uint32_t>(chunk.body.size())));
        out.insert(out.end(), chunk.body.begin(), chunk.body.end());
        if (chunk.pad && chunk.body.size() % 2)
            out.push_back(0);
    }
    // The length doesn't count its own four bytes or the "RIFF" before them.
    uint32_t length = riffLength.value_or(static_cast<uint32_t>(out.size() - 8));
    std::memcpy(out.data() + 4, &length, 4);
    return out;
}

inline WAVEFORMATEX pcm(uint16_t channels, uint32_t rate, uint16_t bits)
{
    WAVEFORMATEX wfx{};
    wfx.wFormatTag = WAVE_FORMAT_PCM;
    wfx.nChannels = channels;
    wfx.nSamplesPerSec = rate;
    // Two channels of 16 bits give 4 bytes a block, and at a rate of 22050 that makes 88200 bytes
    // a second.
    wfx.nBlockAlign = static_cast<uint16_t>(channels * bits / 8);
    wfx.nAvgBytesPerSec = rate * wfx.nBlockAlign;
    wfx.wBitsPerSample = bits;
    return wfx;
}

// The "fmt " chunk's body for PCM, cut to `bytes` (16 without cbSize).
inline std::vector<uint8_t> pcmFormat(uint16_t channels, uint32_t rate, uint16_t bits, size_t bytes = 16)
{
    WAVEFORMATEX wfx = pcm(channels, rate, bits);
    std::vector<uint8_t> body(sizeof wfx);
    std::memcpy(body.data(), &wfx, sizeof wfx);
    // Cutting to 16 drops the two bytes of cbSize; a count above the struct's size adds zeros.
    body.resize(bytes);
    return body;
}

inline std::vector<uint8_t> bytesOf(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

} // namespace soundtest
