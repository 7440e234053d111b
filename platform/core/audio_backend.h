// The seam below the software core for sound: mixing the sound buffers'
// samples and playing Standard MIDI Files. The core decides everything the
// game can see (result codes, positions, notifications); a backend only moves
// samples and tunes out to the speakers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wb {

struct SampleFormat {
    int rate;          // samples per second
    int channels;      // 1 or 2
    int bitsPerSample; // 8 (unsigned) or 16 (signed little-endian)
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Opens the output device; false when there is none. The core opens it
    // once for everyone and closes it when the last user lets go.
    virtual bool openDevice() = 0;
    virtual void closeDevice() = 0;

    // One voice per sound buffer; numbers are the core's. `data` stays owned
    // by the core; the backend copies what it keeps.
    virtual bool createVoice(int voice, const SampleFormat& format, const uint8_t* data, size_t bytes) = 0;
    virtual void updateVoice(int voice, const uint8_t* data, size_t bytes) = 0;
    // Plays once from byte `offset` (a whole sample frame), restarting a
    // voice that still sounds.
    virtual void playVoice(int voice, size_t offset) = 0;
    virtual void stopVoice(int voice) = 0;
    virtual bool voicePlaying(int voice) = 0;
    virtual void destroyVoice(int voice) = 0;

    // The tune: one Standard MIDI File at a time, already checked by the
    // core; `data` is the file's content and stays valid until closeTune.
    virtual bool openTune(const char* path, const uint8_t* data, size_t bytes) = 0;
    virtual void playTune(bool fromStart) = 0; // else from where stopTune left it
    virtual void stopTune() = 0;               // keeps the position
    virtual void closeTune() = 0;
    // True once a playing tune has passed its last event; clears on play.
    // The core asks each time the message queue is pumped.
    virtual bool tuneFinished() = 0;
};

AudioBackend& audioBackend();
void installAudioBackend(AudioBackend* backend);

} // namespace wb
