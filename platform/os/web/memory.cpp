// WebAssembly's memory is one stretch, readable and writable throughout,
// with no page protection: pages come from emscripten's own mmap (through
// os/posix/pages.cpp, which both ports build), and the map is that one
// stretch.
#include "os/memory.h"

#include <emscripten/heap.h>

#include <cstring>

namespace wb::os {

// WebAssembly's 32-bit memory, up to emscripten's largest (2 GB).
uintptr_t highestAddress()
{
    return 0x7FFF0000u;
}

unsigned processorCount()
{
    return 1;
}

void discardPages(void* start, size_t size)
{
    std::memset(start, 0, size);
}

// Every page can be read and written whatever is asked; what is asked only
// names what the game may do, which the game keeps to.
bool setPageAccess(void*, size_t, unsigned)
{
    return true;
}

bool findMapping(uintptr_t address, Mapping* found)
{
    const uintptr_t end = emscripten_get_heap_size();
    if (address >= end)
        return false;
    *found = Mapping{0, end, Readable | Writable, true, false};
    return true;
}

// The page's allocator hands freed memory on; WebAssembly's memory does not
// shrink.
void keepFreedMemoryReturnable() {}
void giveBackFreeMemory() {}

} // namespace wb::os
