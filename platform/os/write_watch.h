// The OS port's watched memory: pages seen two ways, the owner's view, read
// and written freely, and a view for others, whose writes into it are
// noticed page by page without anything being read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wb::os {

struct WatchedMemory {
    uint8_t* own = nullptr;
    uint8_t* others = nullptr; // the same pages
    size_t size = 0;           // whole pages
    int slot = -1;
};

// Zeroed; false when the system cannot watch (the browser) or watches too
// much already: plain memory must then do.
bool mapWatchedMemory(size_t size, WatchedMemory* made);
void unmapWatchedMemory(WatchedMemory* memory);
// The pages written through the others' view since the last call, one entry
// a page, non-zero where written; from now on they are watched again.
void takeWrites(const WatchedMemory& memory, std::vector<uint8_t>* written);

} // namespace wb::os
