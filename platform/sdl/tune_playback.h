// A rendered tune played into the mixer's music stream: where it stands,
// where it ends, and what rings on under a new start.
#pragma once

#include "tune_renderer.h"

#include <cstdint>

namespace wb {

class TunePlayback {
  public:
    explicit TunePlayback(const TuneRenderer& renderer) : renderer(renderer) {}

    // A new tune, or none: at its start, silent.
    void reset();
    void play(bool fromStart);
    // Silences at once and keeps the position.
    void stop();
    bool sounding() const { return playing; }
    long position() const { return at; }

    // The next `frames` stereo frames, written over `out`. True when the
    // tune passed its last event in them; what it rings out then follows.
    // Until its samples are rendered the tune stands still.
    bool mix(int16_t* out, int frames);

  private:
    // Frames heard on beside the tune: the ring-out after its end, or the
    // moment cut short by a new start, faded out.
    struct Ring {
        bool on = false;
        long from = 0;
        long end = -1; // faded out by here; -1: the ring-out's own end
        long fadeLength = 0;
    };
    void mixRing(int16_t* out, int frames);

    // What each buffer reads comes first, on as few cache lines as it can:
    // the mixer's thread finds them cold every time.
    const TuneRenderer& renderer;
    long at = 0;
    bool playing = false;
    Ring ring;
    // The tune's place and the ring's each read on from where they were.
    SampleStore::Reader tuneReader;
    SampleStore::Reader ringReader;
};

} // namespace wb
