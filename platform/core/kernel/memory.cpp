// Memory queries over the process's own map: the system's mappings stand
// in for the platform's region list, their access for its page protection.
#include "faults.h"
#include "kernel/last_error.h"
#include "os/memory.h"

#include <cerrno>
#include <cstring>

namespace {

using wb::os::highestAddress;
using wb::os::Mapping;
using wb::os::pageSize;

DWORD protectionOf(const Mapping& mapping)
{
    bool read = mapping.access & wb::os::Readable;
    bool write = mapping.access & wb::os::Writable;
    bool execute = mapping.access & wb::os::Runnable;
    // A private mapping of a file is copied on its first write.
    bool copyOnWrite = write && mapping.isPrivate && mapping.fromFile;
    if (execute)
        return copyOnWrite ? PAGE_EXECUTE_WRITECOPY
               : write     ? PAGE_EXECUTE_READWRITE
               : read      ? PAGE_EXECUTE_READ
                           : PAGE_EXECUTE;
    if (write)
        return copyOnWrite ? PAGE_WRITECOPY : PAGE_READWRITE;
    return read ? PAGE_READONLY : PAGE_NOACCESS;
}

// The system's page access for a protection, or -1 for one the layer does
// not take.
int pageAccess(DWORD protect)
{
    using namespace wb::os;
    switch (protect) {
    case PAGE_NOACCESS:
        return NoAccess;
    case PAGE_READONLY:
        return Readable;
    case PAGE_READWRITE:
    case PAGE_WRITECOPY:
        return Readable | Writable;
    case PAGE_EXECUTE:
        return Runnable;
    case PAGE_EXECUTE_READ:
        return Readable | Runnable;
    case PAGE_EXECUTE_READWRITE:
    case PAGE_EXECUTE_WRITECOPY:
        return Readable | Writable | Runnable;
    default:
        return -1;
    }
}

} // namespace

void GetSystemInfo(LPSYSTEM_INFO info)
{
    std::memset(info, 0, sizeof *info);
    info->dwPageSize = DWORD(pageSize());
    info->dwAllocationGranularity = DWORD(pageSize());
    info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(pageSize());
    info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(highestAddress());
    info->dwNumberOfProcessors = DWORD(wb::os::processorCount());
    info->dwActiveProcessorMask =
        info->dwNumberOfProcessors >= 64 ? ~ULONG_PTR(0) : (ULONG_PTR(1) << info->dwNumberOfProcessors) - 1;
}

SIZE_T VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION buffer, SIZE_T length)
{
    if (wb::faultInjected("VirtualQuery"))
        return wb::failWith(ERROR_NOT_ENOUGH_MEMORY);
    auto at = reinterpret_cast<uintptr_t>(address);
    if (!buffer || length < sizeof *buffer || at > highestAddress())
        return wb::failWith(ERROR_INVALID_PARAMETER);
    uintptr_t page = at & ~(uintptr_t(pageSize()) - 1);
    MEMORY_BASIC_INFORMATION info{};
    info.BaseAddress = reinterpret_cast<LPVOID>(page);
    Mapping mapping;
    if (!wb::os::findMapping(at, &mapping)) {
        info.RegionSize = highestAddress() - page;
        info.State = MEM_FREE;
        info.Protect = PAGE_NOACCESS;
    } else if (at < mapping.start) {
        info.RegionSize = (mapping.start < highestAddress() ? mapping.start : highestAddress()) - page;
        info.State = MEM_FREE;
        info.Protect = PAGE_NOACCESS;
    } else {
        info.AllocationBase = reinterpret_cast<LPVOID>(mapping.start);
        info.RegionSize = mapping.end - page;
        info.State = MEM_COMMIT;
        info.Protect = protectionOf(mapping);
        info.AllocationProtect = info.Protect;
        info.Type = mapping.fromFile ? MEM_MAPPED : MEM_PRIVATE;
    }
    *buffer = info;
    return sizeof info;
}

BOOL VirtualProtect(LPVOID address, SIZE_T size, DWORD newProtect, LPDWORD oldProtect)
{
    if (wb::faultInjected("VirtualProtect"))
        return wb::failWith(ERROR_NOT_ENOUGH_MEMORY);
    int access = pageAccess(newProtect);
    auto at = reinterpret_cast<uintptr_t>(address);
    if (!oldProtect || size == 0 || access < 0 || at > highestAddress() || size > highestAddress() - at)
        return wb::failWith(ERROR_INVALID_PARAMETER);
    MEMORY_BASIC_INFORMATION region;
    if (VirtualQuery(address, &region, sizeof region) == 0)
        return FALSE;
    if (region.State != MEM_COMMIT)
        return wb::failWith(ERROR_INVALID_ADDRESS);
    auto start = reinterpret_cast<uintptr_t>(region.BaseAddress);
    uintptr_t end = (at + size + pageSize() - 1) & ~(uintptr_t(pageSize()) - 1);
    if (!wb::os::setPageAccess(reinterpret_cast<void*>(start), end - start, unsigned(access)))
        return errno == ENOMEM ? wb::failWith(ERROR_INVALID_ADDRESS) : wb::failWithErrno();
    *oldProtect = region.Protect;
    return TRUE;
}
