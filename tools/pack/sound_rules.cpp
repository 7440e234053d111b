/*
 * Checks the bytes of sound and music resources before they are packed. A wave is walked chunk by
 * chunk to find its format and the length of its samples, which are then held against the limits
 * of the game's own sound layer. A broken structure ends the check at the first problem, since
 * later fields could not be relied on, while a bad format and a bad data length are reported
 * together. MIDI data goes to the game's own file test first, and then its time division is looked
 * at.
 */
#include "rules.h"

#include "sound/midi_file.h"
#include "sound/wave_format.h"

#include <algorithm>
#include <cstring>

namespace pack {
namespace {

// Each byte is widened before shifting; a top byte of 128 or more shifted by 24 would not fit in
// an int.
uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t le16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

std::string describe(const WAVEFORMATEX& f)
{
    std::string tag = f.wFormatTag == WAVE_FORMAT_PCM ? "PCM"
                      : f.wFormatTag == 3             ? "IEEE float"
                      : f.wFormatTag == 0xFFFE        ? "extensible"
                                                      : "format tag " + std::to_string(f.wFormatTag);
    return tag + ", " + std::to_string(f.wBitsPerSample) + " bits, " + std::to_string(f.nChannels) +
           (f.nChannels == 1 ? " channel, " : " channels, ") + std::to_string(f.nSamplesPerSec) + " Hz, block " +
           std::to_string(f.nBlockAlign) + " bytes, " + std::to_string(f.nAvgBytesPerSec) + " bytes a second";
}

} // namespace

void checkWave(const std::vector<uint8_t>& wave, const std::string& where, Problems& problems)
{
    const uint8_t* b = wave.data();
    if (wave.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        report(problems, where, "WAV file", "not a RIFF WAVE file");
        return;
    }
    // As the game reads it: the chunks end where the RIFF length says, but
    // never past the data.
    uint64_t end = std::min<uint64_t>(uint64_t(le32(b + 4)) + 8, wave.size());
    const uint8_t* format = nullptr;
    uint32_t formatLength = 0, dataLength = 0;
    bool dataFound = false;
    for (uint64_t at = 12; at + 8 <= end;) {
        uint32_t length = le32(b + at + 4);
        // The loop condition guarantees at + 8 <= end, so this unsigned subtraction cannot go
        // below zero.
        if (length > end - at - 8) {
            report(problems, where, "WAV file",
                   "the \"" + std::string(reinterpret_cast<const char*>(b + at), 4) + "\" chunk runs past the end");
            return;
        }
        // The first chunk of each kind counts; later duplicates are stepped over.
        if (!format && std::memcmp(b + at, "fmt ", 4) == 0) {
            format = b + at + 8;
            formatLength = length;
        } else if (!dataFound && std::memcmp(b + at, "data", 4) == 0) {
            dataFound = true;
            dataLength = length;
        }
        // Chunks are padded to an even length that the length field does not include: a length of
        // 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + uint64_t(length) + (length & 1);
    }
    // The fields read below take up the first 16 bytes of the chunk, so anything shorter would be
    // read past its end.
    if (!format || formatLength < 16) {
        report(problems, where, "WAV file",
               format ? "its \"fmt \" chunk is shorter than 16 bytes" : "no \"fmt \" chunk");
        return;
    }
    if (!dataFound) {
        report(problems, where, "WAV file", "no \"data\" chunk");
        return;
    }
    WAVEFORMATEX f{};
    f.wFormatTag = le16(format);
    f.nChannels = le16(format + 2);
    f.nSamplesPerSec = le32(format + 4);
    f.nAvgBytesPerSec = le32(format + 8);
    f.nBlockAlign = le16(format + 12);
    f.wBitsPerSample = le16(format + 14);
    if (!wb::isPlayableWaveFormat(f))
        report(problems, where, "WAV format",
               describe(f) + "; the sound layer plays PCM at 8 or 16 bits, mono or stereo, 8000 to 48000 Hz, "
                             "with block and rate figures that agree");
    if (dataLength < wb::smallestSoundBuffer || dataLength > wb::largestSoundBuffer)
        report(problems, where, "WAV data",
               std::to_string(dataLength) + " bytes of samples; a sound buffer holds " +
                   std::to_string(wb::smallestSoundBuffer) + " to " + std::to_string(wb::largestSoundBuffer));
}

void checkMidi(const std::vector<uint8_t>& midi, const std::string& where, Problems& problems)
{
    if (!wb::isStandardMidiFile(midi.data(), midi.size())) {
        report(problems, where, "MIDI file",
               "not a Standard MIDI File the sequencer opens (an \"MThd\" header of format 0, 1 or 2 with tracks and "
               "a time division, then each announced \"MTrk\" track whole inside the file)");
        return;
    }
    // The division is the last field of the 14-byte header, high byte first: 0x01 and 0xE0 give
    // 480 ticks. Reading it relies on the file test above having passed. A set top bit marks the
    // SMPTE form.
    uint16_t division = uint16_t(midi[12] << 8 | midi[13]);
    if (division & 0x8000)
        report(problems, where, "MIDI file",
               "SMPTE time division, which the synthesizer does not play; write ticks per quarter note");
}

} // namespace pack
