// WebAssembly's memory has no page protection and cannot be mapped twice:
// nothing is watched, and the caller takes every page as written.
#include "os/write_watch.h"

namespace wb::os {

bool mapWatchedMemory(size_t, WatchedMemory*)
{
    return false;
}

void unmapWatchedMemory(WatchedMemory*) {}

void takeWrites(const WatchedMemory&, std::vector<uint8_t>* written)
{
    written->clear();
}

bool holdBackFromOthers(const WatchedMemory&, size_t, size_t, MakeReady, void*)
{
    return false;
}

void readyForOthers(const WatchedMemory&, size_t, size_t) {}

} // namespace wb::os
