// Pages through mmap, which the system and emscripten's memory both give.
#include "os/memory.h"

#include <sys/mman.h>
#include <unistd.h>

namespace wb::os {

size_t pageSize()
{
    static const size_t size = size_t(sysconf(_SC_PAGESIZE));
    return size;
}

void* mapPages(size_t size)
{
    void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pages == MAP_FAILED ? nullptr : pages;
}

void unmapPages(void* start, size_t size)
{
    munmap(start, size);
}

} // namespace wb::os
