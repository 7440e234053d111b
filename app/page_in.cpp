#include "app/page_in.h"

// The NT headers of a loaded image, from dbghelp (mingw-w64's <dbghelp.h>
// leaves it out).
extern "C" PIMAGE_NT_HEADERS WINAPI ImageNtHeader(void* base);

namespace {

// One mask carries two choices: the low five bits name drive classes, the bits from 0x0100 up name
// image parts. 0x0404 means the writable parts, if the program lies on a remote drive.
constexpr uint32_t allDrives = 0x001F;
constexpr uint32_t remoteDrive = 0x0004;
constexpr uint32_t executablePart = 0x0100;
constexpr uint32_t readOnlyPart = 0x0200;
constexpr uint32_t writablePart = 0x0400;
constexpr uint32_t headerPart = 0x1000;

// 1 << (drive type - 2): removable 0x01, fixed 0x02, remote 0x04, CD-ROM
// 0x08, RAM disk 0x10; 0 for a drive of no known type.
uint32_t driveClass(const char* path, uint32_t mask)
{
    // With all five classes chosen the drive's type does not matter, so it is not queried. Any
    // class bit would do as the answer, since each is in the mask.
    if ((mask & allDrives) == allDrives)
        return remoteDrive;
    UINT type = GetDriveTypeA(path);
    if (type < DRIVE_REMOVABLE || type > DRIVE_RAMDISK)
        return 0;
    // A CD-ROM is type 5, so it gives 1 << 3 = 0x08.
    return (1u << (type - DRIVE_REMOVABLE)) & allDrives;
}

// Reads and writes back one word a page. The write is a compare-and-swap
// of the word with itself, so a word that another thread changes meanwhile
// is never undone; an atomic add of zero would not do, as Clang turns it
// into a plain read.
__attribute__((no_sanitize("address", "undefined"))) void touchRegion(unsigned char* base, SIZE_T size, DWORD pageSize)
{
    for (SIZE_T offset = 0; offset < size; offset += pageSize) {
        uint32_t* word = reinterpret_cast<uint32_t*>(base + offset);
        uint32_t value = __atomic_load_n(word, __ATOMIC_RELAXED);
        while (!__atomic_compare_exchange_n(word, &value, value, false, __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
        }
    }
}

HRESULT lastErrorResult()
{
    // Wraps a Win32 error code as a failing HRESULT: error 5, access denied, becomes 0x80070005.
    // The high bit makes it negative, which is what callers test for.
    return static_cast<HRESULT>(0x80070000u | (GetLastError() & 0xFFFFu));
}

HRESULT touchCommittedRegion(unsigned char* base, SIZE_T size, DWORD protection, DWORD pageSize)
{
    // Copy-on-write pages already accept writes, so their protection is left alone. The touch
    // gives the process its own copy of each page.
    if (protection == PAGE_WRITECOPY || protection == PAGE_EXECUTE_WRITECOPY) {
        touchRegion(base, size, pageSize);
        return S_OK;
    }
    DWORD old = 0;
    // Other pages may be read-only, where the write would fault, so the region is opened for
    // writing first.
    if (!VirtualProtect(base, size, PAGE_EXECUTE_READWRITE, &old))
        return lastErrorResult();
    // The protection differs from what VirtualQuery reported, so something changed it in between.
    // What was found is put back and the region is left untouched.
    if (old != protection) {
        VirtualProtect(base, size, old, &old);
        return E_UNEXPECTED;
    }
    touchRegion(base, size, pageSize);
    if (!VirtualProtect(base, size, protection, &old))
        return lastErrorResult();
    return S_OK;
}

} // namespace

// Returns S_OK, or the first failure, with the earlier regions already touched. A length of 0
// succeeds without a query.
int32_t touchPages(void* start, uint32_t length)
{
    // The page size cannot change while the program runs, so it is asked for once.
    static DWORD pageSize = 0;
    if (pageSize == 0) {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        pageSize = info.dwPageSize;
    }
    unsigned char* at = static_cast<unsigned char*>(start);
    unsigned char* end = at + length;
    while (at < end) {
        MEMORY_BASIC_INFORMATION region;
        // Each query describes a run of pages with the same state and protection, beginning at the
        // page that holds the address. A start in the middle of a page is thus widened down to
        // that page's beginning.
        if (VirtualQuery(at, &region, sizeof(region)) != sizeof(region))
            return E_UNEXPECTED;
        unsigned char* base = static_cast<unsigned char*>(region.BaseAddress);
        unsigned char* regionEnd = base + region.RegionSize;
        // Without progress the loop would never end.
        if (regionEnd <= at)
            return E_UNEXPECTED;
        // The region may reach far beyond the range asked for; only the pages up to its end are
        // touched.
        if (regionEnd > end)
            regionEnd = end;
        // Uncommitted and no-access pages cannot be read, and touching a guard page would raise
        // its exception and use up the guard. They are passed over without failing the walk.
        bool skipped =
            region.State != MEM_COMMIT || (region.Protect & PAGE_GUARD) != 0 || region.Protect == PAGE_NOACCESS;
        if (!skipped) {
            HRESULT result =
                touchCommittedRegion(base, static_cast<SIZE_T>(regionEnd - base), region.Protect, pageSize);
            if (FAILED(result))
                return result;
        }
        at = regionEnd;
    }
    return S_OK;
}

namespace {

// The image is the executable's as loaded: the module handle is its base,
// and its NT headers lead to the section table.
int32_t touchImageParts(unsigned char* base, uint32_t mask)
{
    const IMAGE_NT_HEADERS* nt = ImageNtHeader(base);
    if (!nt)
        return E_UNEXPECTED;
    int32_t result = static_cast<int32_t>(mask);
    if (mask & headerPart) {
        result = touchPages(base, nt->OptionalHeader.SizeOfHeaders);
        if (result < 0)
            return result;
    }
    const IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
        const DWORD traits = sections[i].Characteristics;
        const uint32_t kind = (traits & IMAGE_SCN_MEM_EXECUTE) ? executablePart
                              : (traits & IMAGE_SCN_MEM_WRITE) ? writablePart
                              : (traits & IMAGE_SCN_MEM_READ)  ? readOnlyPart
                                                               : headerPart;
        if ((mask & kind) == 0)
            continue;
        result = touchPages(base + sections[i].VirtualAddress, sections[i].Misc.VirtualSize);
        if (result < 0)
            return result;
    }
    return result;
}

} // namespace

// Returns 1, not a failure, when the program's drive class is not in the mask and nothing is
// touched.
int32_t pageInImage(HMODULE module, uint32_t mask)
{
    if (reinterpret_cast<intptr_t>(module) <= 0)
        return E_INVALIDARG;
    char path[4096];
    DWORD pathLength = GetModuleFileNameA(module, path, sizeof(path));
    // A result as long as the buffer means the path was cut off.
    if (pathLength == 0 || pathLength >= sizeof(path))
        return E_INVALIDARG;
    if ((mask & driveClass(path, mask)) == 0)
        return 1;
    return touchImageParts(reinterpret_cast<unsigned char*>(module), mask);
}
