// A tune as notes on a tick grid: what the note text reads into and what the
// MIDI writer writes out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tune {

constexpr int kTicksPerQuarter = 480;

struct Note {
    uint32_t start;  // ticks from the start of the tune
    uint32_t length; // ticks
    uint8_t key;     // MIDI key number
    uint8_t velocity;
};

struct Track {
    std::string name;
    int channel = 0; // 0..15; 9 is the drum kit
    int program = 0; // zero-based General MIDI program
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    std::vector<Note> notes;
};

struct Tune {
    std::string name;
    int tempo = 120; // quarter notes a minute
    int beatsPerBar = 4;
    int beatUnit = 4;
    uint32_t length = 0; // ticks: the end of the last bar, where the loop closes
    std::vector<Track> tracks;

    uint32_t ticksPerBar() const { return static_cast<uint32_t>(beatsPerBar * kTicksPerQuarter * 4 / beatUnit); }
};

} // namespace tune
