// Regions and protection of the process's own memory, as the image page-in
// walks them: VirtualQuery region by region, VirtualProtect and back.
#include "kernel_helpers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace kerneltest;

namespace {

// Asked of the system, so the offsets below fit whatever page size it uses.
const size_t page = size_t(sysconf(_SC_PAGESIZE));

// VirtualQuery returns how many bytes it filled in; anything but the whole structure is recorded
// as a failure. The structure starts zeroed, so a failed query yields zeros.
MEMORY_BASIC_INFORMATION query(const void* address)
{
    MEMORY_BASIC_INFORMATION info{};
    EXPECT_EQ(VirtualQuery(address, &info, sizeof info), sizeof info);
    return info;
}

// Four pages of our own between two inaccessible guard pages, so that the
// system cannot merge them with a neighbour of the same kind.
struct Pages {
    // Six pages are reserved first, then the middle four are mapped over them. MAP_FIXED replaces
    // whatever is at its address, so the reservation is what keeps it from hitting someone else's
    // memory. With pages of 4096 bytes the four run from offset 4096 up to 20480 of 24576.
    explicit Pages(int protection, int flags = MAP_PRIVATE | MAP_ANONYMOUS, int fd = -1)
        : reserved(static_cast<uint8_t*>(mmap(nullptr, 6 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
    {
        EXPECT_NE(reserved, MAP_FAILED);
        base = static_cast<uint8_t*>(mmap(reserved + page, 4 * page, protection, flags | MAP_FIXED, fd, 0));
        EXPECT_EQ(base, reserved + page);
    }
    // Covers all six pages at once, including holes a test has made: unmapping a page that is not
    // mapped is no error.
    ~Pages() { munmap(reserved, 6 * page); }
    uint8_t* reserved;
    uint8_t* base;
};

} // namespace

TEST(Memory, PageSizeIsTheSystems)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    EXPECT_EQ(info.dwPageSize, page);
    EXPECT_GE(info.dwNumberOfProcessors, 1u);
    EXPECT_LT(info.lpMinimumApplicationAddress, info.lpMaximumApplicationAddress);
}

TEST(Memory, RegionsRunFromTheQueriedPageToTheEndOfTheMapping)
{
    Pages pages(PROT_READ | PROT_WRITE);
    // An address 100 bytes into the second page is rounded down to that page. Three of the four
    // pages lie from there to the end, while AllocationBase still names the start of the whole
    // mapping.
    MEMORY_BASIC_INFORMATION info = query(pages.base + page + 100);
    EXPECT_EQ(info.BaseAddress, pages.base + page);
    EXPECT_EQ(info.AllocationBase, pages.base);
    EXPECT_EQ(info.RegionSize, 3 * page);
    EXPECT_EQ(info.State, MEM_COMMIT);
    EXPECT_EQ(info.Protect, PAGE_READWRITE);
    EXPECT_EQ(info.Type, MEM_PRIVATE);

    // A page of other protection splits the region; a hole is free.
    ASSERT_EQ(mprotect(pages.base + page, page, PROT_NONE), 0);
    // The four pages are now writable, inaccessible, absent and writable, so each region queried
    // below must stop after one page.
    ASSERT_EQ(munmap(pages.base + 2 * page, page), 0);
    EXPECT_EQ(query(pages.base).RegionSize, page);
    info = query(pages.base + page);
    EXPECT_EQ(info.Protect, PAGE_NOACCESS);
    EXPECT_EQ(info.RegionSize, page);
    // The offset of 8 shows that an address in a hole is rounded down to its page as well.
    info = query(pages.base + 2 * page + 8);
    EXPECT_EQ(info.State, MEM_FREE);
    EXPECT_EQ(info.BaseAddress, pages.base + 2 * page);
    EXPECT_EQ(info.RegionSize, page);

    MEMORY_BASIC_INFORMATION small;
    // A buffer even one byte too small is refused with 0 instead of being partly filled.
    EXPECT_EQ(VirtualQuery(pages.base, &small, sizeof small - 1), 0u);
    // An address at the very top of the address space, beyond what a program can map, has no
    // region to report.
    EXPECT_EQ(VirtualQuery(reinterpret_cast<void*>(~uintptr_t(0) - 4096), &small, sizeof small), 0u);
}

TEST(Memory, ProtectionFollowsTheMappingsBits)
{
    ScratchFolder folder;
    std::string path = folder.file("mapped");
    writeBytes(path, std::vector<uint8_t>(4 * page, 7));
    int fd = open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct Case {
        const char* what;
        int protection;
        int flags;
        int fd;
        DWORD expected;
    };
    // The same PROT bits give different answers by kind of mapping. Writing to a private file
    // mapping makes a copy, hence PAGE_WRITECOPY; writing to a shared one reaches the file, and
    // anonymous memory has no file to copy from, so both are PAGE_READWRITE.
    const Case cases[] = {
        {"private file, writable", PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, PAGE_WRITECOPY},
        {"shared file, writable", PROT_READ | PROT_WRITE, MAP_SHARED, fd, PAGE_READWRITE},
        {"private file, read-only", PROT_READ, MAP_PRIVATE, fd, PAGE_READONLY},
        {"anonymous, writable", PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, PAGE_READWRITE},
        {"anonymous, code", PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, PAGE_EXECUTE_READ},
        {"anonymous, everything", PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1,
         PAGE_EXECUTE_READWRITE},
        {"anonymous, nothing", PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, PAGE_NOACCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pages pages(c.protection, c.flags, c.fd);
        EXPECT_EQ(query(pages.base).Protect, c.expected);
    }
    close(fd);
    // The program's own code is a read-only, executable mapping of its file.
    MEMORY_BASIC_INFORMATION code = query(reinterpret_cast<const void*>(&query));
    EXPECT_EQ(code.Protect, PAGE_EXECUTE_READ);
    // Code is backed by the program's file, so it is not MEM_PRIVATE like the anonymous pages
    // above.
    EXPECT_EQ(code.Type, MEM_MAPPED);
}

TEST(Memory, ProtectChangesWholePagesAndReportsTheOldProtection)
{
    Pages pages(PROT_READ | PROT_WRITE);
    DWORD old = 0;
    // One byte across a page boundary changes both pages.
    ASSERT_TRUE(VirtualProtect(pages.base + page - 1, 2, PAGE_READONLY, &old));
    EXPECT_EQ(old, PAGE_READWRITE);
    EXPECT_EQ(query(pages.base).Protect, PAGE_READONLY);
    EXPECT_EQ(query(pages.base).RegionSize, 2 * page);
    EXPECT_EQ(query(pages.base + 2 * page).Protect, PAGE_READWRITE);
    ASSERT_TRUE(VirtualProtect(pages.base, 2 * page, PAGE_EXECUTE_READWRITE, &old));
    EXPECT_EQ(old, PAGE_READONLY);
    // A real write into the second page: it would crash the test if the page were only reported as
    // writable.
    pages.base[page] = 1;
    ASSERT_TRUE(VirtualProtect(pages.base, 2 * page, PAGE_READWRITE, &old));
    EXPECT_EQ(old, PAGE_EXECUTE_READWRITE);

    SetLastError(0);
    // PAGE_GUARD on top of a plain protection is not supported and is refused as a whole.
    EXPECT_FALSE(VirtualProtect(pages.base, page, PAGE_READWRITE | PAGE_GUARD, &old));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // The place for the old protection is required, not optional.
    EXPECT_FALSE(VirtualProtect(pages.base, page, PAGE_READWRITE, nullptr));
    ASSERT_EQ(munmap(pages.base + 3 * page, page), 0);
    EXPECT_FALSE(VirtualProtect(pages.base + 3 * page, page, PAGE_READWRITE, &old));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_ADDRESS));
    // The range starts on a mapped page, but its second page is gone, and a range that is only
    // partly mapped must fail.
    EXPECT_FALSE(VirtualProtect(pages.base + 2 * page, 2 * page, PAGE_READONLY, &old)) << "runs into the hole";
}
