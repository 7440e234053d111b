#include "audio_device_watch.h"

#include <SDL.h>

#include <atomic>

namespace wb {
namespace {

std::atomic<bool> removed{false};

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
    SDL_DelEventWatch(noteRemoval, nullptr);
    SDL_AddEventWatch(noteRemoval, nullptr);
}

bool takeRemovedDevice()
{
    return removed.load(std::memory_order_relaxed) && removed.exchange(false);
}

void DeviceRetry::wait()
{
    next_ = SDL_GetTicks64() + interval_;
}

bool DeviceRetry::due()
{
    if (SDL_GetTicks64() < next_)
        return false;
    wait();
    return true;
}

} // namespace wb
