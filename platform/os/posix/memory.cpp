// Page access through mprotect, the map through /proc/self/maps (pages.cpp
// maps the pages themselves).
#include "os/memory.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <string>

namespace wb::os {
namespace {

std::string readMaps()
{
    std::string text;
    int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char chunk[4096];
    ssize_t got;
    while ((got = read(fd, chunk, sizeof chunk)) > 0)
        text.append(chunk, size_t(got));
    close(fd);
    return text;
}

int protectionBits(unsigned access)
{
    return (access & Readable ? PROT_READ : 0) | (access & Writable ? PROT_WRITE : 0) |
           (access & Runnable ? PROT_EXEC : 0);
}

} // namespace

// The top of the user half of the address space on the 64-bit machines we run on.
uintptr_t highestAddress()
{
    return (uintptr_t(1) << 47) - 0x10000;
}

unsigned processorCount()
{
    long processors = sysconf(_SC_NPROCESSORS_ONLN);
    return unsigned(processors > 0 ? processors : 1);
}

void discardPages(void* start, size_t size)
{
    madvise(start, size, MADV_DONTNEED);
}

bool setPageAccess(void* start, size_t size, unsigned access)
{
    return mprotect(start, size, protectionBits(access)) == 0;
}

bool findMapping(uintptr_t address, Mapping* found)
{
    std::string maps = readMaps();
    for (size_t line = 0; line < maps.size();) {
        size_t next = maps.find('\n', line);
        if (next == std::string::npos)
            next = maps.size();
        uintptr_t start = 0, end = 0;
        char permissions[5] = {};
        unsigned long inode = 0;
        if (std::sscanf(maps.c_str() + line, "%" SCNxPTR "-%" SCNxPTR " %4s %*s %*s %lu", &start, &end, permissions,
                        &inode) == 4 &&
            address < end) {
            found->start = start;
            found->end = end;
            found->access = (permissions[0] == 'r' ? Readable : 0) | (permissions[1] == 'w' ? Writable : 0) |
                            (permissions[2] == 'x' ? Runnable : 0);
            found->isPrivate = permissions[3] == 'p';
            found->fromFile = inode != 0;
            return true;
        }
        line = next + 1;
    }
    return false;
}

// Big blocks (a soundfont's samples, a screen's pictures) come and go with
// the screens and tunes. Fixed thresholds map each apart and give back the
// free top of every arena; the allocator's own sliding ones would keep as
// much as the largest block ever freed, for good.
void keepFreedMemoryReturnable()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

void giveBackFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace wb::os
