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

// Pages of the others' view held back until they are ready: the first access
// to one through that view calls `ready` with the page's index, on the
// accessing thread, which waits at that access meanwhile and then goes on.
// `ready` makes the page ready (readyForOthers) after drawing it through the
// owner's view; it runs as a fault's handler does, so it takes no lock.
// Pages held back already stay so at no cost. False when the system
// refuses: the pages it was to close are not held back.
using MakeReady = void (*)(void* context, size_t page);
bool holdBackFromOthers(const WatchedMemory& memory, size_t first, size_t count, MakeReady ready, void* context);
// Those of the pages that are held back may be read through the others'
// view again, still watched for writes.
void readyForOthers(const WatchedMemory& memory, size_t first, size_t count);

} // namespace wb::os
