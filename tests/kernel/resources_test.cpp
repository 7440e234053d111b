// Handles from elsewhere, the layer's listing of a module's resources, and
// refusing modules whose headers or resource directory are out of shape.
#include "kernel_helpers.h"

#include "kernel/modules.h"
#include "kernel/resource_directory.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>

using namespace kerneltest;

TEST(Resources, HandlesFromAnotherModuleAreRefused)
{
    HMODULE module = LoadLibraryA("KernelFixture.dll");
    ASSERT_NE(module, nullptr);
    HRSRC found = FindResourceA(module, "HELLO", "WAV");
    ASSERT_NE(found, nullptr);
    // The handle was found in the fixture, while null names the program, so the pair does not
    // match and nothing may be loaded or measured.
    EXPECT_EQ(LoadResource(nullptr, found), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, found), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_DATA_NOT_FOUND));
    // Readable memory that is no loaded module: the handle has to be refused, not followed as if
    // headers stood there.
    char notModule[64] = {};
    EXPECT_EQ(FindResourceA(reinterpret_cast<HMODULE>(notModule), "HELLO", "WAV"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(FreeLibrary(module));
}

namespace {

// Where things sit in the fixture's file, found by following its headers.
struct FixtureLayout {
    std::vector<uint8_t> bytes;
    size_t pe;
    size_t optional;
    size_t sections;
    size_t resources; // file offset of the resource directory

    // Little-endian, with no bounds check, so at + 3 must lie inside bytes. The top byte is
    // widened to unsigned before the shift, because 0x80 << 24 does not fit a signed int.
    uint32_t dword(size_t at) const
    {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
    }
    void setWord(size_t at, uint16_t value)
    {
        bytes[at] = uint8_t(value);
        bytes[at + 1] = uint8_t(value >> 8);
    }
    // The low half goes first: 0x80000000 is stored as 00 00 00 80.
    void setDword(size_t at, uint32_t value)
    {
        setWord(at, uint16_t(value));
        setWord(at + 2, uint16_t(value >> 16));
    }
    // The entries of the first type (MIDI, named first), its first name and
    // that name's first language, as file offsets.
    size_t typeEntry() const { return resources + 16; }
    // An entry is two dwords, and the second leads onward. Its high bit marks a further table and
    // the rest is an offset from the start of the directory, so 0x80000030 leads to resources +
    // 0x30; the 16 added skips that table's header. The bytes are read afresh on each call, so
    // once an entry is damaged, the offsets reached through it change too.
    size_t nameEntry() const { return resources + (dword(typeEntry() + 4) & 0x7FFFFFFF) + 16; }
    size_t languageEntry() const { return resources + (dword(nameEntry() + 4) & 0x7FFFFFFF) + 16; }
    // The language level ends in a data entry, whose offset has no high bit set, so nothing is
    // masked off here.
    size_t dataEntry() const { return resources + dword(languageEntry() + 4); }
};

FixtureLayout readFixture()
{
    FixtureLayout layout;
    layout.bytes = readBytes(fixturePath());
    // The dword at 0x3C of the DOS header gives the offset of the PE signature. Four bytes of
    // signature and 20 of file header make the 24 to the optional header, whose size, held at pe +
    // 20, leads to the section table.
    layout.pe = layout.dword(0x3C);
    layout.optional = layout.pe + 24;
    layout.sections = layout.optional + (layout.bytes[layout.pe + 20] | layout.bytes[layout.pe + 21] << 8);
    // Takes the raw data offset of the first section, so the fixture must keep its resources in
    // that section, with the directory at its very start.
    layout.resources = layout.dword(layout.sections + 20);
    return layout;
}

struct Damage {
    const char* what;
    // Works on the layout in place; the offsets kept in it still describe the undamaged file, even
    // after bytes is cut short.
    std::function<void(FixtureLayout&)> apply;
    bool loads; // the headers still hold, but the tune is not found
};

} // namespace

TEST(Resources, MalformedModulesAreRefused)
{
    // The cases with false break the headers, the section table or the file's length, and must
    // stop the load. Those with true leave all that intact and spoil only the resource tree, which
    // shows when it is searched. The data directories start at optional + 96 and take 8 bytes
    // each, so 96 + 16 is the address in the third one, the resources, and 100 + 16 its size.
    const Damage cases[] = {
        {"empty", [](FixtureLayout& f) { f.bytes.clear(); }, false},
        {"shorter than the DOS header", [](FixtureLayout& f) { f.bytes.resize(0x3F); }, false},
        {"cut inside the PE headers", [](FixtureLayout& f) { f.bytes.resize(f.pe + 30); }, false},
        {"cut inside the section table", [](FixtureLayout& f) { f.bytes.resize(f.sections + 20); }, false},
        {"cut inside the resource data", [](FixtureLayout& f) { f.bytes.resize(f.resources + 40); }, false},
        {"no MZ", [](FixtureLayout& f) { f.bytes[0] = 'X'; }, false},
        {"PE header offset past the end", [](FixtureLayout& f) { f.setDword(0x3C, 0xFFFFFFF0); }, false},
        {"no PE signature", [](FixtureLayout& f) { f.bytes[f.pe + 1] = 'X'; }, false},
        {"PE32+ optional header", [](FixtureLayout& f) { f.setWord(f.optional, 0x20B); }, false},
        {"optional header larger than the file", [](FixtureLayout& f) { f.setWord(f.pe + 20, 0xFFFF); }, false},
        {"too many data directories", [](FixtureLayout& f) { f.setDword(f.optional + 92, 0x1000); }, false},
        {"huge SizeOfImage", [](FixtureLayout& f) { f.setDword(f.optional + 56, 0xFFFFFFFF); }, false},
        {"headers larger than the image", [](FixtureLayout& f) { f.setDword(f.optional + 60, 0x100000); }, false},
        {"headers without the section table",
         [](FixtureLayout& f) { f.setDword(f.optional + 60, uint32_t(f.sections)); }, false},
        {"section over the headers", [](FixtureLayout& f) { f.setDword(f.sections + 12, 0); }, false},
        {"section table past the end", [](FixtureLayout& f) { f.setWord(f.pe + 6, 0xFFFF); }, false},
        {"section beyond the image", [](FixtureLayout& f) { f.setDword(f.sections + 12, 0x7FFFF000); }, false},
        {"section data beyond the file", [](FixtureLayout& f) { f.setDword(f.sections + 20, 0x7FFFFF00); }, false},
        {"section size beyond the file",
         [](FixtureLayout& f) {
             // The raw and the virtual size grow together, so even the smaller of the two reaches
             // past the end of the file.
             f.setDword(f.sections + 16, 0x7FFFFF00);
             f.setDword(f.sections + 8, 0x7FFFFF00);
         },
         false},
        {"resource directory beyond the image", [](FixtureLayout& f) { f.setDword(f.optional + 96 + 16, 0x7FFFF000); },
         false},
        {"resource directory size beyond the image",
         [](FixtureLayout& f) { f.setDword(f.optional + 100 + 16, 0x7FFFF000); }, false},
        {"root claims too many entries", [](FixtureLayout& f) { f.setWord(f.resources + 12, 0xFFFF); }, true},
        {"type table offset out of range", [](FixtureLayout& f) { f.setDword(f.typeEntry() + 4, 0xFFFFFF00); }, true},
        {"type name offset out of range", [](FixtureLayout& f) { f.setDword(f.typeEntry(), 0xFFFFFF00); }, true},
        {"type name longer than the section",
         [](FixtureLayout& f) { f.setWord(f.resources + (f.dword(f.typeEntry()) & 0x7FFFFFFF), 0xFFFF); }, true},
        {"type leads straight to data",
         [](FixtureLayout& f) { f.setDword(f.typeEntry() + 4, f.dword(f.languageEntry() + 4)); }, true},
        {"type table loops to itself", [](FixtureLayout& f) { f.setDword(f.typeEntry() + 4, 0x80000000); }, true},
        {"language loops back to the root", [](FixtureLayout& f) { f.setDword(f.languageEntry() + 4, 0x80000000); },
         true},
        {"language loops to the name table",
         [](FixtureLayout& f) { f.setDword(f.languageEntry() + 4, f.dword(f.typeEntry() + 4)); }, true},
        {"data entry beyond the section", [](FixtureLayout& f) { f.setDword(f.languageEntry() + 4, 0x7FFFFFF0); },
         true},
        {"data beyond the image", [](FixtureLayout& f) { f.setDword(f.dataEntry(), 0x7FFFFF00); }, true},
        {"data size beyond the image", [](FixtureLayout& f) { f.setDword(f.dataEntry() + 4, 0xFFFFFFF0); }, true},
    };
    ScratchFolder folder;
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.what);
        // Read anew for each case, as the damage is done in place and must not add up.
        FixtureLayout fixture = readFixture();
        ASSERT_EQ(resourceText(nullptr, "HELLO", "WAV"), "") << "the program holds no fixture names";
        damage.apply(fixture);
        // Every case reuses this path, so a module that did load is freed before the next copy is
        // written over it.
        writeBytes(folder.file("Damaged.dll"), fixture.bytes);
        SetLastError(0);
        HMODULE module = LoadLibraryA(folder.file("Damaged.dll").c_str());
        if (!damage.loads) {
            EXPECT_EQ(module, nullptr);
            EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_EXE_FORMAT));
            continue;
        }
        ASSERT_NE(module, nullptr);
        // MIDI and its first name are the entries the damage goes through, so this is the lookup
        // that has to fail.
        EXPECT_EQ(FindResourceA(module, "MIXEDCASE", "MIDI"), nullptr);
        // Only that some error is set is checked, since the cases break the search at different
        // depths.
        EXPECT_NE(GetLastError(), 0u);
        std::vector<wb::ResourceItem> items;
        // One bad entry fails the whole listing, even where other types are still in order.
        EXPECT_FALSE(wb::listResources(*wb::moduleResources(module), &items));
        EXPECT_TRUE(FreeLibrary(module));
    }
}

// Types by name before types by id, and names likewise, as the compiler
// sorts the directory; each with its language and its data.
TEST(Resources, ListingGivesEveryResourceWithItsKeysAndData)
{
    HMODULE module = LoadLibraryA(fixturePath().c_str());
    ASSERT_NE(module, nullptr);
    std::vector<wb::ResourceItem> items;
    ASSERT_TRUE(wb::listResources(*wb::moduleResources(module), &items));
    std::vector<std::string> listed;
    for (const wb::ResourceItem& item : items) {
        // Appended rather than "#" + ...: GCC 12 warns falsely about that at -O3.
        auto key = [](const wb::ResourceKey& k) {
            // Ids are written as "#10", which keeps them apart from a name made of the same
            // digits.
            return k.isId ? std::string("#").append(std::to_string(k.id)) : k.text;
        };
        // The data carries its own size, so the text is built from pointer and length and needs no
        // terminator.
        listed.push_back(key(item.type) + " " + key(item.name) + " " + std::to_string(item.language) + " " +
                         std::string(reinterpret_cast<const char*>(item.data), item.size));
    }
    // Names come out in capitals, as the directory holds them, #10 is RT_RCDATA, and 1033 is the
    // language id of US English. The comparison is of whole lists, so order counts and an extra
    // resource fails it.
    std::vector<std::string> expected = {"MIDI MIXEDCASE 1033 mixed tune", "WAV HELLO 1033 hello",
                                         "#10 GREETING 1033 greeting", "#10 #7 1033 seven"};
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(FreeLibrary(module));
}

// The counterpart of the damaged cases: the same bytes, written the same way but unchanged, do
// load, so the refusals there come from the damage and not from the copying.
TEST(Resources, UndamagedCopyLoadsFromAnyPath)
{
    ScratchFolder folder;
    writeBytes(folder.file("Copy.dll"), readFixture().bytes);
    HMODULE module = LoadLibraryA(folder.file("Copy.dll").c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(resourceText(module, "MIXEDCASE", "MIDI"), "mixed tune");
    EXPECT_TRUE(FreeLibrary(module));
}
