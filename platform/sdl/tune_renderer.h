// The synthesizer's own thread. It turns each tune into the device's
// samples ahead of its playing, at a low priority: the synthesizer then
// works once a tune instead of all through every loop of it, and the
// mixer's thread only copies samples. The synthesizer and its soundfont
// (most of the game's memory) are made for a tune to render and given back
// once the tune is kept whole.
#pragma once

#include "sample_store.h"

#include <fluidsynth.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wb {

class TuneRenderer {
  public:
    // Makes a synthesizer without a soundfont; null when it cannot.
    using SynthMaker = std::function<fluid_synth_t*()>;
    // 16-bit stereo frames at `rate`. A tune longer than `limitFrames` is
    // not kept: it is given up as too long, to be played as it goes.
    TuneRenderer(SynthMaker makeSynth, const std::string& soundfont, int rate, long limitFrames);
    // A shorter limit, from the next tune on (for a test). The reader must
    // not be reading meanwhile.
    void setLimit(long frames);
    ~TuneRenderer();
    // Ends the thread, waiting at most `patience` for it. False when it is
    // still stuck (in a soundfont that never answers): it is then let go,
    // and the renderer and its synthesizer must be kept to the end.
    bool stop(std::chrono::milliseconds patience);
    TuneRenderer(const TuneRenderer&) = delete;
    TuneRenderer& operator=(const TuneRenderer&) = delete;

    // False while a synthesizer is being made and its soundfont loaded.
    bool ready() const { return !loading; }
    // True while no tune waits or renders: the last asked for is done with,
    // rendered whole, given up as too long, or refused by the synthesizer.
    bool idle();

    // Renders this tune, unless it is the one rendered or being rendered.
    // Waits for another tune's rendering to stop first: the synthesizer
    // belongs to the thread while it renders, and to nobody else. The reader
    // must not be reading meanwhile.
    void render(const std::vector<uint8_t>& midi);

    // For the reader, on the mixer's thread. Frames written so far; the last
    // event's frame (-1 until it is reached); the end of the ring-out after it.
    long renderedFrames() const { return rendered.load(std::memory_order_acquire); }
    long endFrame() const { return end.load(std::memory_order_acquire); }
    long tailEndFrame() const { return tailEnd.load(std::memory_order_acquire); }
    // Without a soundfont every frame is silence and none is kept.
    bool keepsSamples() const { return store != nullptr; }
    // `count` rendered frames from `frame` on into `out`; the reader is the
    // caller's own, one for each place it reads on from.
    void readFrames(long frame, int count, int16_t* out, SampleStore::Reader& reader) const
    {
        store->read(frame, count, out, reader);
    }
    // The kept samples, packed (for a test).
    const SampleStore* samples() const { return store.get(); }
    // Set once the synthesizer is done with a tune that outgrew the limit.
    bool tooLong() const { return outgrown.load(std::memory_order_acquire); }
    // The tune's tick at a rendered frame, for carrying on from there.
    int tickAt(long frame) const;
    // The synthesizer, while there is one. Once tooLong() it is lent to the
    // mixer's thread to play the tune live, until the next render.
    fluid_synth_t* synthesizer() const { return ownSynth.load(std::memory_order_acquire); }

  private:
    void stopRendering(std::unique_lock<std::mutex>& held);
    void askToQuit();
    void run();
    void loadSynth();
    void dropSynth();
    bool renderTune();
    bool startPlayer(fluid_player_t* player);

    const SynthMaker makeSynth;
    std::atomic<fluid_synth_t*> ownSynth{nullptr}; // the thread's, unless lent
    const std::string soundfont;
    const int rate;
    const long ringOutFrames;
    const long capacity;
    std::atomic<long> limitFrames;

    std::mutex lock;
    std::condition_variable wake;
    std::vector<uint8_t> tune; // what was asked for last
    bool pending = false;      // a tune waits to be rendered
    bool busy = false;         // the thread has the synthesizer
    bool whole = false;        // the asked-for tune is rendered to its end
    bool quitting = false;
    bool ended = false; // the thread has left run()
    std::atomic<bool> cancelled{false};
    std::atomic<bool> loading{false};
    std::vector<int> chunkTicks; // the tick at the start of each chunk

    // What the mixer's thread reads each buffer, together on one cache line:
    // it finds them cold every time.
    alignas(64) const std::unique_ptr<SampleStore> store;
    std::atomic<long> rendered{0};
    std::atomic<long> end{-1};
    std::atomic<long> tailEnd{-1};
    std::atomic<bool> outgrown{false};
    std::thread worker;
};

} // namespace wb
