/*
 * Builds the whole file in memory, then writes it in one go. encodeMidi emits the header, a
 * conductor track and a track for each entry in tune.tracks. Both track builders collect events at
 * absolute ticks, and chunk sorts them, turns the ticks into deltas and adds the end marker and
 * the byte count.
 */
#include "midi_file.h"

#include <algorithm>
#include <fstream>

namespace tune {

namespace {

struct Event {
    uint32_t tick;
    int order; // at one tick: set-up first, then note-offs, then note-ons
    std::vector<uint8_t> bytes;
};

// Seven bits go in each byte, highest group first, with the top bit set on all but the last. 480
// splits into 3 and 96 and comes out as 0x83 0x60.
void putVariable(std::vector<uint8_t>& out, uint32_t value)
{
    // Five groups of seven bits are enough for any 32-bit value.
    uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (count > 1)
        out.push_back(static_cast<uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

void putBig(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
}

Event meta(uint32_t tick, uint8_t type, const std::vector<uint8_t>& data)
{
    Event event{tick, 0, {0xFF, type}};
    putVariable(event.bytes, static_cast<uint32_t>(data.size()));
    event.bytes.insert(event.bytes.end(), data.begin(), data.end());
    return event;
}

Event nameEvent(const std::string& name)
{
    return meta(0, 0x03, std::vector<uint8_t>(name.begin(), name.end()));
}

// No event may lie beyond length, because the deltas are unsigned and the last one would wrap
// round.
std::vector<uint8_t> chunk(std::vector<Event> events, uint32_t length)
{
    // With note-offs first, a key repeated at the same tick starts again instead of being cut off.
    // Stability keeps the set-up events in the order they were listed, the track name first.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> body;
    uint32_t now = 0;
    for (const Event& event : events) {
        putVariable(body, event.tick - now);
        now = event.tick;
        body.insert(body.end(), event.bytes.begin(), event.bytes.end());
    }
    putVariable(body, length - now);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> out{'M', 'T', 'r', 'k'};
    putBig(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> conductor(const Tune& tune)
{
    // A tempo of 120 gives 500000. The result is stored in three bytes, so the tempo must be at
    // least 4.
    uint32_t microsPerQuarter = 60000000u / static_cast<uint32_t>(tune.tempo);
    uint8_t unitPower = 0;
    // The metre event holds the beat unit as a power of two: 8 is stored as 3.
    while ((1 << unitPower) < tune.beatUnit)
        ++unitPower;
    std::vector<Event> events{
        nameEvent(tune.name),
        meta(0, 0x58, {static_cast<uint8_t>(tune.beatsPerBar), unitPower, 24, 8}),
        meta(0, 0x51,
             {static_cast<uint8_t>(microsPerQuarter >> 16), static_cast<uint8_t>(microsPerQuarter >> 8),
              static_cast<uint8_t>(microsPerQuarter)}),
    };
    return chunk(events, tune.length);
}

std::vector<uint8_t> instrument(const Track& track, uint32_t length)
{
    // The channel is ORed into the low four bits of each status byte, so it must be 0 to 15.
    const uint8_t ch = static_cast<uint8_t>(track.channel);
    std::vector<Event> events{
        nameEvent(track.name),
        {0, 0, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(track.program)}},
        {0, 0, {static_cast<uint8_t>(0xB0 | ch), 7, static_cast<uint8_t>(track.volume)}},
        {0, 0, {static_cast<uint8_t>(0xB0 | ch), 10, static_cast<uint8_t>(track.pan)}},
        {0, 0, {static_cast<uint8_t>(0xB0 | ch), 91, static_cast<uint8_t>(track.reverb)}},
    };
    for (const Note& note : track.notes) {
        // A note running past the end is cut at length, which keeps the promise chunk relies on.
        // Notes that start at or after the end, or have no length, are dropped.
        uint32_t end = std::min(length, note.start + note.length);
        if (note.start >= end)
            continue;
        events.push_back({note.start, 2, {static_cast<uint8_t>(0x90 | ch), note.key, note.velocity}});
        events.push_back({end, 1, {static_cast<uint8_t>(0x80 | ch), note.key, 0}});
    }
    return chunk(events, length);
}

} // namespace

std::vector<uint8_t> encodeMidi(const Tune& tune)
{
    std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
    putBig(out, 6, 4);
    putBig(out, 1, 2); // format 1
    // The conductor track counts too, hence the extra one.
    putBig(out, static_cast<uint32_t>(tune.tracks.size() + 1), 2);
    putBig(out, kTicksPerQuarter, 2);
    std::vector<uint8_t> first = conductor(tune);
    out.insert(out.end(), first.begin(), first.end());
    for (const Track& track : tune.tracks) {
        std::vector<uint8_t> next = instrument(track, tune.length);
        out.insert(out.end(), next.begin(), next.end());
    }
    return out;
}

bool writeMidi(const std::string& path, const Tune& tune)
{
    std::vector<uint8_t> bytes = encodeMidi(tune);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // If the file could not be opened the write does nothing and the stream stays failed, so this
    // one test covers both.
    return static_cast<bool>(file);
}

} // namespace tune
