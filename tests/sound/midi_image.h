// Small Standard MIDI Files for the sequencer tests, at 480 ticks a quarter
// (120 beats a minute by default).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace soundtest {

// A delta time as a variable-length number.
inline std::vector<uint8_t> deltaTime(uint32_t ticks)
{
    std::vector<uint8_t> delta;
    delta.push_back(ticks & 0x7F);
    for (uint32_t rest = ticks >> 7; rest; rest >>= 7)
        delta.insert(delta.begin(), static_cast<uint8_t>(0x80 | (rest & 0x7F)));
    return delta;
}

// A one-track file around `track`'s events, at 480 ticks a quarter.
inline std::vector<uint8_t> midiFile(std::vector<uint8_t> track)
{
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    uint32_t length = static_cast<uint32_t>(track.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back(static_cast<uint8_t>(length >> shift));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

// One note held for `ticks`, after `restTicks` of silence.
inline std::vector<uint8_t> smallTune(uint32_t ticks = 480, uint32_t restTicks = 0)
{
    std::vector<uint8_t> track = {0x00, 0xC0, 0x00};
    for (const auto& part : {deltaTime(restTicks), std::vector<uint8_t>{0x90, 60, 100}, deltaTime(ticks),
                             std::vector<uint8_t>{0x80, 60, 0}})
        track.insert(track.end(), part.begin(), part.end());
    return midiFile(track);
}

// `notes` notes of `ticksEach` one after another, so a tune picked up in the
// middle sounds again at its next note.
inline std::vector<uint8_t> noteRun(int notes, uint32_t ticksEach)
{
    std::vector<uint8_t> track = {0x00, 0xC0, 0x00};
    for (int i = 0; i < notes; ++i)
        for (const auto& part :
             {std::vector<uint8_t>{0x00, 0x90, 60, 100}, deltaTime(ticksEach), std::vector<uint8_t>{0x80, 60, 0}})
            track.insert(track.end(), part.begin(), part.end());
    return midiFile(track);
}

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

} // namespace soundtest
