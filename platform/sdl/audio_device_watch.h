// The output device can go away while the game runs (unplugged, the sound
// server restarted). SDL says so on its audio thread; the watch keeps the
// news for the window's thread, and paces the tries at opening a device
// again while there is none, as a server that comes back is not announced.
#pragma once

#include <cstdint>

namespace wb {

// Listens for the removal of the open output device; again after each
// start of SDL's audio, which forgets its listeners when it stops.
void watchForRemovedDevice();
// True once for each removal reported since the last ask.
bool takeRemovedDevice();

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
