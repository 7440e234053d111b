// The output device can go away while the game runs (unplugged, the sound
// server restarted). SDL says so on its audio thread; the watch keeps the
// news for the window's thread, and paces the tries at opening a device
// again while there is none, as a server that comes back is not announced.
#pragma once

#include <chrono>
#include <cstdint>

namespace wb {

// Listens for the removal of the open output device; again after each
// start of SDL's audio, which forgets its listeners when it stops.
void watchForRemovedDevice();
// True once for each removal reported since the last ask.
bool takeRemovedDevice();

// Closes the mixer and SDL's audio on a thread of its own: a sound server
// that has stopped answering keeps SDL's audio thread, and so the closing,
// waiting for good. True when it was done within `patience`; otherwise it
// goes on behind, and mixerStillClosing says so until it is done.
bool closeMixerWithin(std::chrono::milliseconds patience);
bool mixerStillClosing();

// Tries at a new device, at most one every `interval` milliseconds.
class DeviceRetry {
  public:
    explicit DeviceRetry(uint64_t interval) : interval_(interval) {}
    // The next try comes one interval from now.
    void wait();
    // True, and the next try put an interval on, when one is due.
    bool due();

  private:
    uint64_t interval_;
    uint64_t next_ = 0;
};

} // namespace wb
