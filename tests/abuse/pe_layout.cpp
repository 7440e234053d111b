/*
 * Maps a 32-bit PE module held in memory to file offsets. The headers lead to the section table,
 * whose sections turn virtual addresses into file offsets, and the resource directory is then
 * walked recursively from its root. Reads past the end of the file yield 0 instead of failing.
 * Boundaries are collected in the order they are met, with repeats, and are sorted, made unique
 * and trimmed to the file at the end.
 */
#include "pe_layout.h"

#include <algorithm>
#include <cstring>

namespace abuse {
namespace {

// Copying the bytes allows any alignment. A word that does not lie wholly inside the file reads as
// 0.
uint32_t word32(const std::vector<uint8_t>& file, size_t at)
{
    uint32_t value = 0;
    if (at + 4 <= file.size())
        std::memcpy(&value, file.data() + at, 4);
    return value;
}

uint16_t word16(const std::vector<uint8_t>& file, size_t at)
{
    uint16_t value = 0;
    if (at + 2 <= file.size())
        std::memcpy(&value, file.data() + at, 2);
    return value;
}

// An address inside a section maps to rawOffset + (address - virtualAddress): with a section at
// 0x3000 stored at 0x1200, address 0x3010 is file offset 0x1210.
struct Section {
    uint32_t virtualAddress;
    uint32_t rawSize;
    uint32_t rawOffset;
};

// Holds references only, so the file, layout and sections must outlive it.
class Walker {
  public:
    Walker(const std::vector<uint8_t>& file, PeLayout& layout, const std::vector<Section>& sections, size_t root)
        : file_(file), layout_(layout), sections_(sections), root_(root)
    {}

    // A table and its entries; the levels are type, name and language.
    void table(size_t at, int level, const std::string& type, const std::string& name)
    {
        // The level limit also ends the recursion when a damaged entry points back to a table
        // above it.
        if (level > 2 || at + 16 > file_.size())
            return;
        layout_.tables.push_back(at);
        layout_.boundaries.push_back(at);
        // Named and numbered entries are counted separately but lie in one run after the 16-byte
        // header. One named and two numbered make 3 entries, ending at at + 40.
        const size_t count = size_t(word16(file_, at + 12)) + word16(file_, at + 14);
        for (size_t i = 0; i < count; ++i) {
            const size_t entry = at + 16 + 8 * i;
            layout_.entries.push_back(entry);
            const uint32_t id = word32(file_, entry);
            const uint32_t target = word32(file_, entry + 4);
            const std::string label = id & 0x80000000u ? nameAt(root_ + (id & 0x7FFFFFFFu)) : std::to_string(id);
            // The high bit marks a further table; without it the target is a data entry. The label
            // becomes the type at level 0 and the name at level 1, and the language label is
            // dropped.
            if (target & 0x80000000u)
                table(root_ + (target & 0x7FFFFFFFu), level + 1, level == 0 ? label : type, level == 1 ? label : name);
            else
                data(root_ + target, type, name);
        }
        layout_.boundaries.push_back(at + 16 + 8 * count);
    }

  private:
    std::string nameAt(size_t at) const
    {
        std::string text;
        // A 16-bit length comes first, then that many 16-bit characters, of which only the low
        // byte is kept.
        const size_t length = word16(file_, at);
        for (size_t i = 0; i < length; ++i)
            text += static_cast<char>(word16(file_, at + 2 + 2 * i));
        return text;
    }

    void data(size_t entry, const std::string& type, const std::string& name)
    {
        ResourceData resource{type, name, entry, 0, word32(file_, entry + 4)};
        const uint32_t rva = word32(file_, entry);
        // Unlike table offsets, which count from the root, this is a virtual address and needs its
        // section. If none holds it, the offset stays 0.
        for (const Section& s : sections_)
            if (rva >= s.virtualAddress && rva < s.virtualAddress + s.rawSize)
                resource.offset = s.rawOffset + (rva - s.virtualAddress);
        // The middle of the data is listed too: offset 1000 and size 100 give 1000, 1050 and 1100.
        layout_.boundaries.insert(
            layout_.boundaries.end(),
            {entry, entry + 16, resource.offset, resource.offset + resource.size / 2, resource.offset + resource.size});
        layout_.resources.push_back(resource);
    }

    const std::vector<uint8_t>& file_;
    PeLayout& layout_;
    const std::vector<Section>& sections_;
    size_t root_;
};

} // namespace

PeLayout readPeLayout(const std::vector<uint8_t>& file)
{
    PeLayout layout;
    const size_t pe = word32(file, 0x3C);
    if (file.size() < 64 || word32(file, pe) != 0x00004550)
        return layout;
    const size_t coff = pe + 4;
    const size_t sectionCount = word16(file, coff + 2);
    const size_t optional = coff + 20;
    const size_t sectionTable = optional + word16(file, coff + 16);
    // In a 32-bit optional header the data directories start at byte 96, 8 bytes each; the
    // resource directory is number 2.
    const uint32_t resourceRva = word32(file, optional + 96 + 2 * 8);
    layout.boundaries = {0x3C, pe, coff, optional, sectionTable, sectionTable + 40 * sectionCount};
    std::vector<Section> sections;
    for (size_t i = 0; i < sectionCount; ++i) {
        const size_t header = sectionTable + 40 * i;
        const Section s{word32(file, header + 12), word32(file, header + 16), word32(file, header + 20)};
        sections.push_back(s);
        layout.boundaries.push_back(s.rawOffset);
        layout.boundaries.push_back(s.rawOffset + s.rawSize);
    }
    for (const Section& s : sections) {
        if (resourceRva >= s.virtualAddress && resourceRva < s.virtualAddress + s.rawSize) {
            const size_t root = s.rawOffset + (resourceRva - s.virtualAddress);
            Walker(file, layout, sections, root).table(root, 0, "", "");
        }
    }
    std::sort(layout.boundaries.begin(), layout.boundaries.end());
    // Only neighbouring repeats are removed, hence the sort before it.
    layout.boundaries.erase(std::unique(layout.boundaries.begin(), layout.boundaries.end()), layout.boundaries.end());
    std::erase_if(layout.boundaries, [&](size_t at) { return at >= file.size(); });
    return layout;
}

} // namespace abuse
