// Touching the program's own image and ranges of memory.
#include "app/page_in.h"
#include "headless.h"

#include "faults.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

HMODULE self()
{
    return GetModuleHandleA(nullptr);
}

// The drive class bit of the file system that holds this program.
uint32_t ownDriveBit()
{
    char path[4096];
    EXPECT_GT(GetModuleFileNameA(self(), path, sizeof(path)), 0u);
    UINT type = GetDriveTypeA(path);
    // The drive types run from DRIVE_REMOVABLE, 2, to DRIVE_RAMDISK, 6, and map to bits 0 to 4. A
    // fixed disk is type 3 and gives 1 << 1 = 2. A type outside the range gives 0, which the
    // caller must rule out.
    return type >= DRIVE_REMOVABLE && type <= DRIVE_RAMDISK ? 1u << (type - DRIVE_REMOVABLE) : 0;
}

class PageInTest : public ::testing::Test {
  protected:
    void SetUp() override { headless::install(); }
    // An injected fault is not tied to one test, so it is cleared before the next one starts.
    void TearDown() override { wb::clearFaults(); }
};

const char readOnlyText[] = "a constant in the image";
// The nonzero start value lets the test see that touching the image leaves writable data
// unchanged.
int writableWord = 3;

// Used both to query a page's protection and, through its own address, as a sample of the image's
// code. The region starts zeroed, so a failed query returns 0 besides failing the check.
DWORD protectionAt(const void* address)
{
    MEMORY_BASIC_INFORMATION region{};
    EXPECT_EQ(VirtualQuery(address, &region, sizeof(region)), sizeof(region));
    return region.Protect;
}

TEST_F(PageInTest, TheWholeImageIsTouchedAndKeepsItsProtections)
{
    const void* code = reinterpret_cast<const void*>(&protectionAt);
    const DWORD codeBefore = protectionAt(code);
    const DWORD constantBefore = protectionAt(readOnlyText);
    const DWORD dataBefore = protectionAt(&writableWord);
    // The low byte, 0x1F, admits all five drive types, and 0x1F00 selects the kinds of image
    // parts. Protections are compared with those read before the call, not with fixed values, so
    // the test does not depend on how the image was mapped.
    EXPECT_GE(pageInImage(self(), 0x1F1F), 0);
    EXPECT_EQ(protectionAt(code), codeBefore);
    EXPECT_EQ(protectionAt(readOnlyText), constantBefore);
    EXPECT_EQ(protectionAt(&writableWord), dataBefore);
    EXPECT_STREQ(readOnlyText, "a constant in the image");
    EXPECT_EQ(writableWord, 3);
}

TEST_F(PageInTest, BadHandlesAndOtherDrivesTouchNothing)
{
    EXPECT_EQ(pageInImage(nullptr, 0x1F1F), E_INVALIDARG);
    const uint32_t drive = ownDriveBit();
    // With a zero bit the masks below would exclude no drive, and the test would not show what it
    // claims.
    ASSERT_NE(drive, 0u);
    // VirtualQuery failing would show any touch as a failure.
    wb::injectFault("VirtualQuery");
    // On a fixed disk the bit is 2, so this passes 0x1F1D and gets 1, a success value, because the
    // drive is not selected. The next call passes 2 alone and gets 2 back.
    EXPECT_EQ(pageInImage(self(), (0x1F & ~drive) | 0x1F00), 1);
    EXPECT_EQ(pageInImage(self(), drive), static_cast<int32_t>(drive)) << "no kind of part selected";
    // The control: with drive and parts both selected, the same injected fault does surface, so
    // the two calls above really touched nothing.
    EXPECT_LT(pageInImage(self(), 0x1F1F), 0);
}

TEST_F(PageInTest, AFailedProtectionChangeIsReturned)
{
    wb::injectFault("VirtualProtect");
    // HRESULT_FROM_WIN32 turns error 0 into success, so a nonzero last error is put in place
    // before the call.
    SetLastError(ERROR_ACCESS_DENIED);
    int32_t result = pageInImage(self(), 0x1F00 | ownDriveBit());
    EXPECT_LT(result, 0);
    // 0x8007 in the upper half marks a failure that carries a Win32 error. The lower half, the
    // error code itself, is left open.
    EXPECT_EQ(static_cast<uint32_t>(result) & 0xFFFF0000u, 0x80070000u);
}

// Three pages: read-only, no access, read-write. The middle one is skipped
// (reading it would fault); the others keep their contents and protections.
TEST_F(PageInTest, TouchingSkipsInaccessiblePagesAndRestoresProtection)
{
    const long page = sysconf(_SC_PAGESIZE);
    auto* pages =
        static_cast<uint8_t*>(mmap(nullptr, 3 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(pages, MAP_FAILED);
    // Filled while all three pages are still writable; after the next two calls this write would
    // fault.
    std::memset(pages, 0x5A, 3 * page);
    mprotect(pages, page, PROT_READ);
    mprotect(pages + page, page, PROT_NONE);

    // The range starts and ends inside a page. With 4096-byte pages it covers offsets 100 to 12187
    // of 12288, so all three pages are reached although neither end is aligned.
    EXPECT_GE(touchPages(pages + 100, static_cast<uint32_t>(3 * page - 200)), 0);

    MEMORY_BASIC_INFORMATION region;
    ASSERT_EQ(VirtualQuery(pages, &region, sizeof(region)), sizeof(region));
    EXPECT_EQ(region.Protect, PAGE_READONLY);
    ASSERT_EQ(VirtualQuery(pages + page, &region, sizeof(region)), sizeof(region));
    EXPECT_EQ(region.Protect, PAGE_NOACCESS);
    ASSERT_EQ(VirtualQuery(pages + 2 * page, &region, sizeof(region)), sizeof(region));
    EXPECT_EQ(region.Protect, PAGE_READWRITE);
    // Only the outer pages are read back, since the middle one still has no access.
    EXPECT_EQ(pages[0], 0x5A);
    EXPECT_EQ(pages[2 * page], 0x5A);
    munmap(pages, 3 * page);
}

// Whether the page holding `address` is still the file's own page (shared
// with the page cache) rather than a private copy: bit 61 of its entry in
// /proc/self/pagemap.
bool isFilePage(const void* address)
{
    const long page = sysconf(_SC_PAGESIZE);
    const int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    uint64_t entry = 0;
    const off_t at = off_t(reinterpret_cast<uintptr_t>(address) / uintptr_t(page) * sizeof entry);
    const bool read = fd >= 0 && pread(fd, &entry, sizeof entry, at) == ssize_t(sizeof entry);
    if (fd >= 0)
        close(fd);
    return read && (entry >> 61 & 1) != 0;
}

// Run in a fresh process, whose image no page-in has touched yet: its code
// and its constants are the file's pages until the page-in writes to them.
int pageInMakesPrivateCopies()
{
    headless::install();
    const void* code = reinterpret_cast<const void*>(&pageInMakesPrivateCopies);
    volatile char constant = readOnlyText[0];
    (void)constant;
    if (!isFilePage(code) || !isFilePage(readOnlyText)) {
        std::fprintf(stderr, "the image's pages were not the file's to begin with\n");
        return 2;
    }
    if (pageInImage(self(), 0x1F1F) < 0) {
        std::fprintf(stderr, "the page-in failed\n");
        return 3;
    }
    if (isFilePage(code) || isFilePage(readOnlyText)) {
        std::fprintf(stderr, "code %s, constants %s: a page the page-in went over is still the file's\n",
                     isFilePage(code) ? "untouched" : "copied", isFilePage(readOnlyText) ? "untouched" : "copied");
        return 1;
    }
    return 0;
}

TEST(PageInImageTest, EveryPartOfTheImageBecomesTheProgramsOwnCopy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(pageInMakesPrivateCopies()), ::testing::ExitedWithCode(0), "");
}

TEST_F(PageInTest, AFailedQueryIsUnexpected)
{
    // An ordinary readable and writable variable, so the injected fault is the only reason for the
    // call to fail.
    static uint32_t word = 1;
    wb::injectFault("VirtualQuery");
    EXPECT_EQ(touchPages(&word, sizeof(word)), E_UNEXPECTED);
}

} // namespace
