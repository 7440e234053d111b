// Finding resources by name and type, in a module and in the program itself.
#include "kernel_helpers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

using namespace kerneltest;

namespace {

// The resource's bytes hold this text in UTF-16, as menus and versions do.
bool holdsWide(const std::string& bytes, const char* text)
{
    // Each character becomes its own byte followed by a zero, which is little-endian UTF-16 for
    // ASCII text only: "&G" turns into 26 00 47 00.
    std::string wide;
    for (const char* c = text; *c; ++c)
        wide += std::string{*c, '\0'};
    return bytes.find(wide) != std::string::npos;
}

struct Lookup {
    LPCSTR name;
    LPCSTR type;
    const char* text; // found with these bytes, or
    DWORD error;      // not found with this error
};

} // namespace


TEST(Resources, FoundByNameIdTypeNameAndStandardType)
{
    // Names and types match whatever their case, and "#7" means the id 7 while a bare "7" is a
    // name. The type is judged first: MIDI exists but has no HELLO, so the name is at fault,
    // whereas WAVE is itself unknown.
    const Lookup cases[] = {
        {"HELLO", "WAV", "hello", 0},
        {"hello", "wav", "hello", 0},
        {"MixedCase", "MIDI", "mixed tune", 0},
        {MAKEINTRESOURCE(7), RT_RCDATA, "seven", 0},
        {"#7", "#10", "seven", 0},
        {"greeting", RT_RCDATA, "greeting", 0},
        {"HELL", "WAV", nullptr, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"HELLOS", "WAV", nullptr, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"HELLO", "MIDI", nullptr, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"7", RT_RCDATA, nullptr, ERROR_RESOURCE_NAME_NOT_FOUND},
        {MAKEINTRESOURCE(8), RT_RCDATA, nullptr, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"HELLO", "WAVE", nullptr, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"HELLO", RT_BITMAP, nullptr, ERROR_RESOURCE_TYPE_NOT_FOUND},
    };
    HMODULE module = LoadLibraryA("KernelFixture.dll");
    ASSERT_NE(module, nullptr);
    for (const Lookup& lookup : cases) {
        // An id is a small number in a pointer's place, so it is printed as a number; reading it
        // as text would follow address 7.
        SCOPED_TRACE(IS_INTRESOURCE(lookup.name) ? std::to_string(LOWORD(lookup.name)) : lookup.name);
        // Cleared so that an error left by the case before cannot satisfy this one.
        SetLastError(0);
        HRSRC found = FindResourceA(module, lookup.name, lookup.type);
        if (lookup.text) {
            EXPECT_EQ(resourceText(module, lookup.name, lookup.type), lookup.text);
        } else {
            EXPECT_EQ(found, nullptr);
            EXPECT_EQ(GetLastError(), lookup.error);
        }
    }
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(Resources, ProgramCarriesItsMenuAndVersion)
{
    HMODULE self = GetModuleHandleA(nullptr);
    std::string menu = resourceText(self, MAKEINTRESOURCE(102), RT_MENU);
    EXPECT_TRUE(holdsWide(menu, "&Game"));
    EXPECT_TRUE(holdsWide(menu, "Rocket &Launcher\t4"));
    // A null module stands for the program, so both calls must give the same bytes.
    EXPECT_EQ(resourceText(nullptr, MAKEINTRESOURCE(102), RT_MENU), menu);
    std::string version = resourceText(self, MAKEINTRESOURCE(1), RT_VERSION);
    EXPECT_TRUE(holdsWide(version, "VS_VERSION_INFO"));
    EXPECT_TRUE(holdsWide(version, "Woolblast"));
    EXPECT_EQ(FindResourceA(self, "HELLO", "WAV"), nullptr) << "a module's resources are not the program's";
}
