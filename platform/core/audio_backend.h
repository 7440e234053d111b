// The seam below the software core for sound: mixing the sound buffers'
// samples and playing Standard MIDI Files.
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

    // Opens the output device; false when there is none.
    virtual bool openDevice() = 0;
    virtual void closeDevice() = 0;

    // One voice per sound buffer; numbers are the core's.
    virtual bool createVoice(int voice, const SampleFormat& format, const uint8_t* data, size_t bytes) = 0;
    virtual void updateVoice(int voice, const uint8_t* data, size_t bytes) = 0;
    // Plays from the start, restarting a voice that still sounds.
    virtual void playVoice(int voice) = 0;
    virtual void stopVoice(int voice) = 0;
    virtual bool voicePlaying(int voice) = 0;
    virtual void destroyVoice(int voice) = 0;

    // The tune: one Standard MIDI File at a time. ended() is called from the
    // core's side (see music.h) when the tune reaches its last event.
    virtual bool openTune(const char* path) = 0;
    virtual void playTune(bool fromStart) = 0; // else from where stopTune left it
    virtual void stopTune() = 0;               // keeps the position
    virtual void closeTune() = 0;
    // True once a playing tune has passed its last event; clears on play.
    virtual bool tuneFinished() = 0;
};

AudioBackend& audioBackend();
void installAudioBackend(AudioBackend* backend);

} // namespace wb
