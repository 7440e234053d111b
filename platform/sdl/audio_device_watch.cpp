/*
 * Carries the news of a removed output device from SDL's event watch to a polling caller through
 * one atomic flag, and closes the mixer on a detached thread. That thread and its callers share
 * one mutex-guarded state: pending goes up before the thread starts and comes down once SDL's
 * audio has quit.
 */
#include "audio_device_watch.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace wb {
namespace {

std::atomic<bool> removed{false};

struct Closing {
    std::mutex lock;
    std::condition_variable done;
    bool pending = false;
};

// Never destroyed: a closing left behind may finish while the program ends.
Closing& closing()
{
    static Closing& state = *new Closing;
    return state;
}

int SDLCALL noteRemoval(void*, SDL_Event* event)
{
    // The only device the game opens is the mixer's output.
    if (event->type == SDL_AUDIODEVICEREMOVED && !event->adevice.iscapture)
        removed = true;
    return 1;
}

} // namespace

void watchForRemovedDevice()
{
    // Removed first, so that a repeated call does not register the watch twice.
    SDL_DelEventWatch(noteRemoval, nullptr);
    SDL_AddEventWatch(noteRemoval, nullptr);
}

bool takeRemovedDevice()
{
    return removed.load(std::memory_order_relaxed) && removed.exchange(false);
}

bool closeMixerWithin(std::chrono::milliseconds patience)
{
    Closing& state = closing();
    {
        std::lock_guard guard(state.lock);
        state.pending = true;
    }
    std::thread([&state] {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::lock_guard guard(state.lock);
        state.pending = false;
        state.done.notify_all();
    }).detach();
    // The wait gives up the lock while it sleeps, which lets the closing thread clear pending.
    std::unique_lock hold(state.lock);
    return state.done.wait_for(hold, patience, [&state] { return !state.pending; });
}

bool mixerStillClosing()
{
    Closing& state = closing();
    std::lock_guard guard(state.lock);
    return state.pending;
}

void DeviceRetry::wait()
{
    next_ = SDL_GetTicks64() + interval_;
}

bool DeviceRetry::due()
{
    // next_ starts at 0, so without an earlier wait() the first ask is due at once.
    if (SDL_GetTicks64() < next_)
        return false;
    wait();
    return true;
}

} // namespace wb
