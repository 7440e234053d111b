// Small, strict readers for the generated sound and tune files, so the checks
// look at the bytes the modules will carry.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace sounds_check {

// A file that cannot be opened gives an empty vector, which both parsers then reject as too short
// for a header.
inline std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Low byte first: bytes 34 12 read as 0x1234. There is no bounds check, so the caller must know
// that `at + bytes` lies inside the buffer; four bytes is the most the result holds.
inline uint32_t little(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | b[at + i];
    return value;
}

// High byte first, with the same duty on the caller: bytes 01 E0 read as 480.
inline uint32_t big(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | b[at + i];
    return value;
}

// `samples` and `raw` run in parallel, one entry per 16-bit value: -32768 in `raw` is -1.0 in
// `samples`.
struct Wave {
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0, byteRate = 0;
    std::vector<float> samples; // -1..1
    std::vector<int16_t> raw;
};

// A RIFF WAVE file whose every chunk lies inside the file; none otherwise.
inline std::optional<Wave> parseWave(const std::vector<uint8_t>& b, std::string& why)
{
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        why = "not RIFF/WAVE";
        return std::nullopt;
    }
    // The stored size leaves out the tag and the size field themselves, so a file of 1044 bytes
    // must say 1036.
    if (little(b, 4, 4) + 8 != b.size()) {
        why = "RIFF size does not match the file";
        return std::nullopt;
    }
    Wave wave;
    bool haveFormat = false, haveData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string tag(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        uint32_t size = little(b, at + 4, 4);
        // Checked before the contents are touched, because the reads below do not test the
        // buffer's end.
        if (at + 8 + size > b.size()) {
            why = "chunk " + tag + " runs past the end";
            return std::nullopt;
        }
        // The fields below take exactly 16 bytes. A shorter chunk is passed over, and the file is
        // then refused for lack of a format.
        if (tag == "fmt " && size >= 16) {
            wave.format = static_cast<uint16_t>(little(b, at + 8, 2));
            wave.channels = static_cast<uint16_t>(little(b, at + 10, 2));
            wave.rate = little(b, at + 12, 4);
            wave.byteRate = little(b, at + 16, 4);
            wave.blockAlign = static_cast<uint16_t>(little(b, at + 20, 2));
            wave.bits = static_cast<uint16_t>(little(b, at + 22, 2));
            haveFormat = true;
        } else if (tag == "data") {
            // Values are taken as 16-bit whatever the format chunk says, so callers must check
            // `bits` themselves. An odd last byte is dropped.
            for (size_t i = at + 8; i + 1 < at + 8 + size; i += 2) {
                int16_t s = static_cast<int16_t>(little(b, i, 2));
                wave.raw.push_back(s);
                wave.samples.push_back(s / 32768.0f);
            }
            haveData = true;
        }
        // Chunks start on even offsets: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData) {
        why = haveFormat ? "no data chunk" : "no fmt chunk";
        return std::nullopt;
    }
    return wave;
}

// Times are absolute ticks from the start of the track, and channels count from zero.
struct MidiNote {
    uint32_t on, off;
    int channel, key;
};

// `channels` gets one entry per finished note, in step with `notes`, so it holds repeats. The bar
// fields stay 0 without a time signature, and a later signature replaces an earlier one.
struct MidiTrack {
    std::vector<uint8_t> programs; // program changes seen, zero-based
    std::vector<int> channels;     // channels of the notes
    std::vector<MidiNote> notes;
    uint32_t endOfTrack = 0; // tick of the end-of-track event
    bool endsWithEndOfTrack = false;
    bool unmatchedNotes = false;                       // a note still sounding when the track ends
    std::vector<std::pair<uint32_t, uint32_t>> tempos; // tick, microseconds a quarter
    int beatsPerBar = 0, beatUnit = 0;
};

struct Midi {
    int format = -1;
    int division = 0;
    std::vector<MidiTrack> tracks;
};

// Each byte carries seven bits, and a set top bit means another follows: 83 60 gives 3 * 128 + 96
// = 480. A fourth byte that still asks for more fails. `at` moves past the bytes read even on
// failure.
inline bool readVariable(const std::vector<uint8_t>& b, size_t& at, size_t end, uint32_t& value)
{
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= end)
            return false;
        uint8_t byte = b[at++];
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

// Walks the events from `at` to `end`, summing deltas into an absolute tick. On failure `track`
// may be partly filled, so the caller must discard it.
inline bool parseTrack(const std::vector<uint8_t>& b, size_t at, size_t end, MidiTrack& track, std::string& why)
{
    uint32_t tick = 0;
    uint8_t status = 0;
    // One queue of start ticks for each channel and key, so overlapping notes of the same pitch
    // are all remembered.
    std::vector<std::vector<uint32_t>> sounding(16 * 128);
    while (at < end) {
        if (track.endsWithEndOfTrack) {
            why = "events after the end-of-track";
            return false;
        }
        uint32_t delta = 0;
        if (!readVariable(b, at, end, delta) || at >= end) {
            why = "truncated delta time";
            return false;
        }
        tick += delta;
        // Running status: a clear top bit means the byte is already data and the previous status
        // still applies. That is why `at` moves only when a status byte is present.
        if (b[at] & 0x80)
            status = b[at++];
        if (status == 0) {
            why = "data byte without a status";
            return false;
        }
        if (status == 0xFF || status == 0xF0 || status == 0xF7) {
            uint8_t type = status == 0xFF ? b[at++] : 0;
            uint32_t length = 0;
            if (!readVariable(b, at, end, length) || at + length > end) {
                why = "truncated meta or system event";
                return false;
            }
            if (status == 0xFF && type == 0x2F) {
                track.endsWithEndOfTrack = true;
                track.endOfTrack = tick;
            } else if (status == 0xFF && type == 0x51 && length == 3) {
                // The payload is a 24-bit number: 07 A1 20 is 500000, or 120 quarters a minute.
                track.tempos.push_back({tick, big(b, at, 3)});
            } else if (status == 0xFF && type == 0x58 && length >= 2) {
                track.beatsPerBar = b[at];
                // The file stores the beat unit as a power of two, so 3 means eighths.
                track.beatUnit = 1 << b[at + 1];
            }
            at += length;
            status = 0; // meta and system events cancel running status
            continue;
        }
        int kind = status & 0xF0, channel = status & 0x0F;
        // Program change and channel pressure carry one data byte, and reading two would put every
        // later event out of step.
        int dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        if (at + dataBytes > end) {
            why = "truncated channel event";
            return false;
        }
        uint8_t d1 = b[at], d2 = dataBytes == 2 ? b[at + 1] : 0;
        at += dataBytes;
        if (kind == 0xC0)
            track.programs.push_back(d1);
        if (kind == 0x90 && d2 > 0) {
            sounding[channel * 128 + d1].push_back(tick);
        } else if (kind == 0x80 || (kind == 0x90 && d2 == 0)) {
            auto& open = sounding[channel * 128 + d1];
            if (open.empty())
                continue;
            // The oldest start closes first: starts at 0 and 240 with a release at 480 give a note
            // from 0 to 480. `notes` is therefore ordered by release, not by start.
            track.notes.push_back({open.front(), tick, channel, d1});
            track.channels.push_back(channel);
            open.erase(open.begin());
        }
    }
    // A hanging note only sets the flag and does not fail the parse, leaving the verdict to the
    // tests.
    for (const auto& open : sounding)
        track.unmatchedNotes = track.unmatchedNotes || !open.empty();
    if (!track.endsWithEndOfTrack)
        why = "no end-of-track event";
    return track.endsWithEndOfTrack;
}

inline std::optional<Midi> parseMidi(const std::vector<uint8_t>& b, std::string& why)
{
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || big(b, 4, 4) != 6) {
        why = "no MThd header";
        return std::nullopt;
    }
    Midi midi;
    midi.format = static_cast<int>(big(b, 8, 2));
    uint32_t count = big(b, 10, 2);
    midi.division = static_cast<int>(big(b, 12, 2));
    size_t at = 14;
    for (uint32_t i = 0; i < count; ++i) {
        if (at + 8 > b.size() ||
            std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4) != "MTrk") {
            why = "track " + std::to_string(i) + " missing";
            return std::nullopt;
        }
        // The stored length excludes the 8 bytes of tag and length, and the next track must begin
        // exactly at this offset.
        size_t end = at + 8 + big(b, at + 4, 4);
        if (end > b.size()) {
            why = "track " + std::to_string(i) + " runs past the end";
            return std::nullopt;
        }
        MidiTrack track;
        if (!parseTrack(b, at + 8, end, track, why)) {
            why = "track " + std::to_string(i) + ": " + why;
            return std::nullopt;
        }
        midi.tracks.push_back(track);
        at = end;
    }
    if (at != b.size()) {
        why = "bytes after the last track";
        return std::nullopt;
    }
    return midi;
}

} // namespace sounds_check
