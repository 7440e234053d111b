// Memory queries over the process's own map: /proc/self/maps stands in for
// the platform's region list, mprotect for its page protection.
#include "faults.h"
#include "kernel/last_error.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The top of the user half of the address space on the 64-bit machines we run on.
constexpr uintptr_t highestAddress = (uintptr_t(1) << 47) - 0x10000;

size_t pageSize()
{
    static const size_t size = size_t(sysconf(_SC_PAGESIZE));
    return size;
}

// One line of the maps file. `end` is the first address past the mapping, `permissions` holds four
// letters such as "r-xp" and a null, and inode 0 means that no file is behind it.
struct Mapping {
    uintptr_t start;
    uintptr_t end;
    char permissions[5];
    unsigned long inode;
};

// Empty when the file cannot be opened; findMapping then finds nothing.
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

// The mapping holding `address`, else the first one above it (for the size
// of the gap); false when none is above it.
bool findMapping(uintptr_t address, Mapping* found)
{
    std::string maps = readMaps();
    // The kernel lists mappings by rising address, so the first one ending above `address` either
    // holds it or is the next one up. With 1000-3000 and 5000-6000 mapped, 2000 finds the first
    // and 3000 the second.
    for (size_t line = 0; line < maps.size();) {
        size_t next = maps.find('\n', line);
        if (next == std::string::npos)
            next = maps.size();
        Mapping mapping{};
        // The starred fields, offset and device, are skipped and not counted, so 4 means that the
        // whole line was understood. "%4s" leaves room for the null in `permissions`.
        if (std::sscanf(maps.c_str() + line, "%" SCNxPTR "-%" SCNxPTR " %4s %*s %*s %lu", &mapping.start, &mapping.end,
                        mapping.permissions, &mapping.inode) == 4 &&
            address < mapping.end) {
            *found = mapping;
            return true;
        }
        line = next + 1;
    }
    return false;
}

DWORD protectionOf(const Mapping& mapping)
{
    bool read = mapping.permissions[0] == 'r';
    bool write = mapping.permissions[1] == 'w';
    bool execute = mapping.permissions[2] == 'x';
    // A private mapping of a file is copied on its first write.
    bool copyOnWrite = write && mapping.permissions[3] == 'p' && mapping.inode != 0;
    if (execute)
        return copyOnWrite ? PAGE_EXECUTE_WRITECOPY
               : write     ? PAGE_EXECUTE_READWRITE
               : read      ? PAGE_EXECUTE_READ
                           : PAGE_EXECUTE;
    // There is no write-only protection, so a writable mapping without read permission is reported
    // the same way as a readable one.
    if (write)
        return copyOnWrite ? PAGE_WRITECOPY : PAGE_READWRITE;
    return read ? PAGE_READONLY : PAGE_NOACCESS;
}

// The mprotect(2) bits for a protection, or -1 for one the layer does not take.
int protectionBits(DWORD protect)
{
    switch (protect) {
    case PAGE_NOACCESS:
        return PROT_NONE;
    case PAGE_READONLY:
        return PROT_READ;
    // Both writable kinds take the same bits: whether a write is copied was settled when the
    // mapping was made private or shared, and mprotect does not change that.
    case PAGE_READWRITE:
    case PAGE_WRITECOPY:
        return PROT_READ | PROT_WRITE;
    case PAGE_EXECUTE:
        return PROT_EXEC;
    case PAGE_EXECUTE_READ:
        return PROT_READ | PROT_EXEC;
    case PAGE_EXECUTE_READWRITE:
    case PAGE_EXECUTE_WRITECOPY:
        return PROT_READ | PROT_WRITE | PROT_EXEC;
    default:
        return -1;
    }
}

} // namespace

void GetSystemInfo(LPSYSTEM_INFO info)
{
    std::memset(info, 0, sizeof *info);
    info->dwPageSize = DWORD(pageSize());
    // mmap places mappings on page boundaries, so the granularity is a page too.
    info->dwAllocationGranularity = DWORD(pageSize());
    info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(pageSize());
    info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(highestAddress);
    long processors = sysconf(_SC_NPROCESSORS_ONLN);
    info->dwNumberOfProcessors = DWORD(processors > 0 ? processors : 1);
    // One bit for each processor: 4 give 0xF. Shifting a 64-bit value by 64 or more is undefined,
    // so that case sets all bits directly.
    info->dwActiveProcessorMask =
        info->dwNumberOfProcessors >= 64 ? ~ULONG_PTR(0) : (ULONG_PTR(1) << info->dwNumberOfProcessors) - 1;
}

// Describes the stretch from the page holding `address` to the end of its mapping or gap, not from
// the mapping's start. Returns the size filled in, or 0 with the last error set.
SIZE_T VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION buffer, SIZE_T length)
{
    if (wb::faultInjected("VirtualQuery"))
        return wb::failWith(ERROR_NOT_ENOUGH_MEMORY);
    auto at = reinterpret_cast<uintptr_t>(address);
    if (!buffer || length < sizeof *buffer || at > highestAddress)
        return wb::failWith(ERROR_INVALID_PARAMETER);
    // The page size is a power of two, so clearing the low bits rounds down: with 4096-byte pages,
    // 0x12345 gives 0x12000.
    uintptr_t page = at & ~(uintptr_t(pageSize()) - 1);
    MEMORY_BASIC_INFORMATION info{};
    info.BaseAddress = reinterpret_cast<LPVOID>(page);
    Mapping mapping;
    if (!findMapping(at, &mapping)) {
        info.RegionSize = highestAddress - page;
        info.State = MEM_FREE;
        info.Protect = PAGE_NOACCESS;
    } else if (at < mapping.start) {
        // The gap is cut off at the top of the user range, because the next mapping can lie above
        // it, as the vsyscall page does on x86-64.
        info.RegionSize = (mapping.start < highestAddress ? mapping.start : highestAddress) - page;
        info.State = MEM_FREE;
        info.Protect = PAGE_NOACCESS;
    } else {
        info.AllocationBase = reinterpret_cast<LPVOID>(mapping.start);
        info.RegionSize = mapping.end - page;
        info.State = MEM_COMMIT;
        info.Protect = protectionOf(mapping);
        // The maps file tells only the present protection, so this field follows later changes
        // too.
        info.AllocationProtect = info.Protect;
        info.Type = mapping.inode != 0 ? MEM_MAPPED : MEM_PRIVATE;
    }
    *buffer = info;
    return sizeof info;
}

BOOL VirtualProtect(LPVOID address, SIZE_T size, DWORD newProtect, LPDWORD oldProtect)
{
    if (wb::faultInjected("VirtualProtect"))
        return wb::failWith(ERROR_NOT_ENOUGH_MEMORY);
    int bits = protectionBits(newProtect);
    auto at = reinterpret_cast<uintptr_t>(address);
    // The size is compared with the room left below the top, because adding it to the address
    // first could wrap around.
    if (!oldProtect || size == 0 || bits < 0 || at > highestAddress || size > highestAddress - at)
        return wb::failWith(ERROR_INVALID_PARAMETER);
    // The old protection has to be read before mprotect replaces it. It is that of the first page,
    // even when the range runs on into mappings with another one.
    MEMORY_BASIC_INFORMATION region;
    if (VirtualQuery(address, &region, sizeof region) == 0)
        return FALSE;
    if (region.State != MEM_COMMIT)
        return wb::failWith(ERROR_INVALID_ADDRESS);
    auto start = reinterpret_cast<uintptr_t>(region.BaseAddress);
    // Rounds up so that each page touched is included: with 4096-byte pages, 2 bytes at 0x1FFF
    // change 0x1000 up to 0x3000.
    uintptr_t end = (at + size + pageSize() - 1) & ~(uintptr_t(pageSize()) - 1);
    // mprotect gives ENOMEM for a range with unmapped pages, so it is reported as a bad address
    // instead of as a lack of memory.
    if (mprotect(reinterpret_cast<void*>(start), end - start, bits) != 0)
        return errno == ENOMEM ? wb::failWith(ERROR_INVALID_ADDRESS) : wb::failWithErrno();
    *oldProtect = region.Protect;
    return TRUE;
}
