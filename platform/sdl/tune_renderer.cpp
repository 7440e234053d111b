#include "tune_renderer.h"

#include "os/memory.h"
#include "os/threads.h"

#include <algorithm>
#include <utility>

namespace wb {
namespace {

// Small steps, so the first samples are there at once and the last event is
// found to within a device buffer, as when playing live.
constexpr int chunkFrames = SampleStore::blockFrames;
// After the last event the notes are let go; their release and the reverb
// are kept to ring on under the tune's next start.
constexpr double ringOutSeconds = 3.0;
constexpr double reverbSeconds = 0.5;

// The synthesizer may be built with OpenMP, which would start a team of
// threads (one a core) to load the soundfont, to idle for the rest of the
// run; asked for where it is there.
extern "C" void omp_set_num_threads(int) __attribute__((weak));

// Named, so it shows apart from the mixer's thread.
void settleThread()
{
    os::nameThisThread("WoolblastTunes");
    if (omp_set_num_threads)
        omp_set_num_threads(1);
    // The game's frames come first; the rendering runs many times faster
    // than the playing all the same.
    os::lowerThisThreadsPriority();
}

// The synthesizer's work (or the synthesizer itself, given back), and
// before it the screen's loading, leave freed memory in the allocator's
// arenas; it goes back to the system.
void giveBackFreeMemory()
{
    os::giveBackFreeMemory();
}

// Without a soundfont every frame is silence: nothing to keep. The
// ring-out's last chunk may end up to a chunk past the limit and its ring-out.
std::unique_ptr<SampleStore> storeFor(const std::string& soundfont, long frames)
{
    if (soundfont.empty())
        return nullptr;
    auto store = std::make_unique<SampleStore>(frames);
    return store->usable() ? std::move(store) : nullptr;
}

} // namespace

TuneRenderer::TuneRenderer(SynthMaker makeSynth, const std::string& soundfont, int rate, long limitFrames)
    : makeSynth(std::move(makeSynth)), soundfont(soundfont), rate(rate),
      ringOutFrames(static_cast<long>(ringOutSeconds * rate)), capacity(limitFrames + ringOutFrames),
      limitFrames(limitFrames), store(storeFor(soundfont, capacity + chunkFrames))
{
    worker = std::thread([this] { run(); });
}

TuneRenderer::~TuneRenderer()
{
    if (worker.joinable()) {
        askToQuit();
        worker.join();
    }
    dropSynth();
}

void TuneRenderer::askToQuit()
{
    std::lock_guard<std::mutex> held(lock);
    quitting = true;
    cancelled = true;
    wake.notify_all();
}

bool TuneRenderer::stop(std::chrono::milliseconds patience)
{
    askToQuit();
    std::unique_lock<std::mutex> held(lock);
    const bool done = wake.wait_for(held, patience, [this] { return ended; });
    held.unlock();
    if (done)
        worker.join();
    else
        worker.detach();
    return done;
}

bool TuneRenderer::idle()
{
    std::lock_guard<std::mutex> held(lock);
    return !pending && !busy;
}

void TuneRenderer::setLimit(long frames)
{
    std::unique_lock<std::mutex> held(lock);
    // What was rendered under the old limit is not kept.
    stopRendering(held);
    tune.clear();
    whole = false;
    limitFrames = std::clamp(frames, long{chunkFrames}, capacity - ringOutFrames);
}

void TuneRenderer::render(const std::vector<uint8_t>& midi)
{
    std::unique_lock<std::mutex> held(lock);
    // The same tune again: what is rendered, or still rendering, stands.
    if (midi == tune && (pending || busy || whole || outgrown))
        return;
    stopRendering(held);
    if (store)
        store->restart();
    tune = midi;
    whole = false;
    rendered = 0;
    end = -1;
    tailEnd = -1;
    outgrown = false;
    pending = true;
    wake.notify_all();
}

void TuneRenderer::stopRendering(std::unique_lock<std::mutex>& held)
{
    pending = false;
    cancelled = true;
    wake.wait(held, [this] { return !busy; });
    cancelled = false;
}

int TuneRenderer::tickAt(long frame) const
{
    if (chunkTicks.empty())
        return 0;
    size_t chunk = static_cast<size_t>(std::max(frame, 0L) / chunkFrames);
    return chunkTicks[std::min(chunk, chunkTicks.size() - 1)];
}

void TuneRenderer::loadSynth()
{
    loading = true;
    fluid_synth_t* synth = makeSynth();
    if (synth && !soundfont.empty())
        fluid_synth_sfload(synth, soundfont.c_str(), 1);
    ownSynth.store(synth, std::memory_order_release);
    loading = false;
}

void TuneRenderer::dropSynth()
{
    if (fluid_synth_t* synth = ownSynth.exchange(nullptr))
        delete_fluid_synth(synth);
}

void TuneRenderer::run()
{
    settleThread();
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
        wake.wait(held, [this] { return pending || quitting; });
        if (quitting) {
            ended = true;
            wake.notify_all();
            return;
        }
        pending = false;
        busy = true;
        held.unlock();
        if (!ownSynth)
            loadSynth();
        const bool done = renderTune();
        // Kept whole, the tune needs the synthesizer no more.
        if (done)
            dropSynth();
        giveBackFreeMemory();
        held.lock();
        whole = done;
        busy = false;
        wake.notify_all();
    }
}

bool TuneRenderer::startPlayer(fluid_player_t* player)
{
    return fluid_player_add_mem(player, tune.data(), tune.size()) == FLUID_OK && fluid_player_play(player) == FLUID_OK;
}

// The tune to its last event, then its ring-out. True when it is all there;
// a tune that outgrows the limit leaves tooLong set instead.
bool TuneRenderer::renderTune()
{
    fluid_synth_t* const synth = ownSynth;
    if (!synth)
        return false;
    // Whatever a tune played live left sounding goes first.
    fluid_synth_system_reset(synth);
    fluid_player_t* player = new_fluid_player(synth);
    if (!player)
        return false;
    if (!startPlayer(player)) {
        delete_fluid_player(player);
        return false;
    }
    const bool keeping = store != nullptr;
    int16_t chunk[chunkFrames * 2];
    chunkTicks.clear();
    const long limit = limitFrames;
    const long ringOutLimit = keeping ? ringOutFrames : 0;
    const long reverbFrames = static_cast<long>(reverbSeconds * rate);
    long frames = 0;
    long endAt = -1;
    long quietSince = -1;
    int totalTicks = 0;
    bool tooLongNow = false;
    while (!cancelled) {
        if (endAt < 0 && frames + chunkFrames > limit) {
            tooLongNow = true;
            break;
        }
        if (endAt >= 0 && frames - endAt >= ringOutLimit)
            break;
        if (endAt < 0)
            chunkTicks.push_back(fluid_player_get_current_tick(player));
        fluid_synth_write_s16(synth, chunkFrames, chunk, 0, 2, chunk, 1, 2);
        if (keeping)
            store->put(frames / chunkFrames, chunk);
        frames += chunkFrames;
        rendered.store(frames, std::memory_order_release);
        if (endAt < 0) {
            // The player counts its ticks by walking every event: asked once
            // it has loaded the tune. Its own "done" comes only when the last
            // notes have died away, which would gap the loop.
            if (totalTicks <= 0)
                totalTicks = fluid_player_get_total_ticks(player);
            const bool atLastEvent = totalTicks > 0 && fluid_player_get_current_tick(player) >= totalTicks;
            if (atLastEvent || fluid_player_get_status(player) == FLUID_PLAYER_DONE) {
                fluid_player_stop(player);
                fluid_synth_all_notes_off(synth, -1);
                endAt = frames;
                end.store(endAt, std::memory_order_release);
            }
        } else if (fluid_synth_get_active_voice_count(synth) == 0) {
            if (quietSince < 0)
                quietSince = frames;
            if (frames - quietSince >= reverbFrames)
                break;
        }
    }
    fluid_player_stop(player);
    delete_fluid_player(player);
    // The next tune, or the live playing of this one, starts from a quiet
    // synthesizer.
    fluid_synth_system_reset(synth);
    if (cancelled)
        return false;
    if (tooLongNow) {
        outgrown.store(true, std::memory_order_release);
        return false;
    }
    if (keeping)
        store->releaseAfter(frames / chunkFrames);
    tailEnd.store(frames, std::memory_order_release);
    return true;
}

} // namespace wb
