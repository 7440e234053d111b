#include "tune_playback.h"

#include <algorithm>
#include <cstring>

namespace wb {
namespace {

// A restart in the middle lets the old notes go over 50 ms instead of
// cutting them with a click.
constexpr long restartFadeFrames = 2205;

int16_t clampSample(int value)
{
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

} // namespace

void TunePlayback::reset()
{
    at = 0;
    playing = false;
    ring = {};
}

void TunePlayback::play(bool fromStart)
{
    if (fromStart) {
        if (playing && at > 0)
            ring = Ring{true, at, at + restartFadeFrames, restartFadeFrames};
        at = 0;
    }
    playing = true;
}

void TunePlayback::stop()
{
    playing = false;
    ring = {};
}

bool TunePlayback::mix(int16_t* out, int frames)
{
    // Rendered first, then the end: a frame seen rendered past the end
    // means the end is seen too.
    const long rendered = renderer.renderedFrames();
    const long end = renderer.endFrame();
    bool ended = false;
    int written = 0;
    int filled = 0; // frames holding the tune's samples
    if (playing) {
        const long stop = end >= 0 ? std::min(end, rendered) : rendered;
        written = static_cast<int>(std::clamp(stop - at, 0L, long{frames}));
        if (renderer.keepsSamples() && written > 0) {
            renderer.readFrames(at, written, out, tuneReader);
            filled = written;
        }
        at += written;
        if (end >= 0 && at >= end) {
            playing = false;
            ended = true;
            ring = Ring{true, end, -1, 0};
        }
    }
    // What the tune does not reach is silence.
    std::memset(out + filled * 2, 0, static_cast<size_t>(frames - filled) * 4);
    // The ring-out goes on from the tune's last frame; anything else rings
    // under the new start.
    const int ringStart = ended ? written : 0;
    mixRing(out + ringStart * 2, frames - ringStart);
    return ended;
}

void TunePlayback::mixRing(int16_t* out, int frames)
{
    if (!ring.on || !renderer.keepsSamples())
        return;
    // A ring-out still being rendered reaches as far as the samples do.
    const long tailEnd = renderer.tailEndFrame();
    const long end = ring.end >= 0 ? ring.end : tailEnd >= 0 ? tailEnd : renderer.renderedFrames();
    const long available = std::min(end, renderer.renderedFrames()) - ring.from;
    const int count = static_cast<int>(std::clamp(available, 0L, long{frames}));
    int16_t in[SampleStore::blockFrames * 2];
    for (int done = 0; done < count;) {
        const int piece = std::min(count - done, SampleStore::blockFrames);
        renderer.readFrames(ring.from + done, piece, in, ringReader);
        for (int i = 0; i < piece * 2; ++i) {
            const long frame = ring.from + done + i / 2;
            const int sample = ring.fadeLength ? static_cast<int>(in[i] * (end - frame) / ring.fadeLength) : in[i];
            out[done * 2 + i] = clampSample(out[done * 2 + i] + sample);
        }
        done += piece;
    }
    ring.from += count;
    if (count < frames)
        ring = {};
}

} // namespace wb
