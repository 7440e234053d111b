// A module's handle: its image header, its count of references, and the
// program's own file name in a buffer too small for it.
#include "kernel_helpers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

using namespace kerneltest;

TEST(Modules, HandleIsTheImageHeaderAndIsCounted)
{
    HMODULE first = LoadLibraryA(fixtureName);
    ASSERT_NE(first, nullptr);
    // The handle is the address at which the image is mapped, so the file's leading "MZ" can be
    // read through it, and it sits on a 4096-byte page boundary.
    EXPECT_EQ(std::memcmp(first, "MZ", 2), 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 4096, 0u);
    HMODULE second = LoadLibraryA(fixtureName);
    EXPECT_EQ(second, first);
    // Finds the module whatever the case of its name and adds no reference: two loads are balanced
    // by the two FreeLibrary calls below.
    EXPECT_EQ(GetModuleHandleA("kernelfixture.dll"), first);

    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_NE(FindResourceA(first, "HELLO", "WAV"), nullptr) << "one reference is still held";
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ(GetModuleHandleA(fixtureName), nullptr);
    SetLastError(0);
    // The handle is stale by now and must be refused.
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

TEST(Modules, ShortFileNameBufferGetsWhatFitsAndItsSize)
{
    char small[4] = {'x', 'x', 'x', 'x'};
    SetLastError(0);
    // A cut name returns the buffer's size, 4: three characters and the terminator, so "/usr/bin"
    // would give "/us".
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 4u);
    EXPECT_EQ(std::string(small, 3), moduleFile(nullptr).substr(0, 3));
    EXPECT_EQ(small[3], '\0') << "cut to the buffer, terminator included";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    char none[1];
    // An address that is not a loaded module.
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(none), none, sizeof none), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}
