#include "kernel/pe_image.h"

#include "kernel/last_error.h"
#include "os/memory.h"

#include <cstring>

namespace wb {
namespace {

// Far above any module of ours; a header claiming more is not one.
constexpr uint64_t maxImageSize = 256u << 20;
constexpr uint16_t pe32Magic = 0x10B;
constexpr uint32_t resourceDirectory = 2;

// sectionTable is an offset in the file, while resourceRva is one in the laid-out image.
struct Layout {
    uint64_t sectionTable;
    uint32_t sectionCount;
    uint32_t sizeOfImage;
    uint32_t sizeOfHeaders;
    uint32_t resourceRva;
    uint32_t resourceSize;
};

// Subtracting from the limit avoids a sum that could wrap: offset 90 with length 20 and limit 100
// fails, as 20 exceeds the 10 left.
bool within(uint64_t offset, uint64_t length, uint64_t limit)
{
    return offset <= limit && length <= limit - offset;
}

bool readHeaders(const uint8_t* file, size_t fileSize, Layout* layout)
{
    if (fileSize < 0x40 || file[0] != 'M' || file[1] != 'Z')
        return false;
    uint64_t pe = peDword(file + 0x3C);
    // 24 bytes are the 4-byte signature and the 20-byte COFF header.
    if (!within(pe, 24, fileSize) || std::memcmp(file + pe, "PE\0\0", 4) != 0)
        return false;
    const uint8_t* coff = file + pe + 4;
    layout->sectionCount = peWord(coff + 2);
    uint32_t optionalSize = peWord(coff + 16);
    uint64_t optional = pe + 24;
    if (optionalSize < 96 || !within(optional, optionalSize, fileSize))
        return false;
    const uint8_t* opt = file + optional;
    // The directory offsets below hold for PE32 only; PE32+ places them further on.
    if (peWord(opt) != pe32Magic)
        return false;
    layout->sizeOfImage = peDword(opt + 56);
    layout->sizeOfHeaders = peDword(opt + 60);
    uint32_t directories = peDword(opt + 92);
    // Capping the count at 16 first keeps the product small; 16 directories need 96 + 128 = 224
    // bytes.
    if (directories > 16 || 96 + 8 * directories > optionalSize)
        return false;
    layout->resourceRva = 0;
    layout->resourceSize = 0;
    // With fewer than three directories there is no resource slot, and the zero size left above
    // means no resources.
    if (directories > resourceDirectory) {
        layout->resourceRva = peDword(opt + 96 + 8 * resourceDirectory);
        layout->resourceSize = peDword(opt + 100 + 8 * resourceDirectory);
    }
    layout->sectionTable = optional + optionalSize;
    // The headers, section table included, are the image's first bytes.
    uint64_t headersEnd = layout->sectionTable + uint64_t(layout->sectionCount) * 40;
    // Together these bounds put the whole section table inside the file, which sectionsFit and
    // copySections rely on when they index it.
    return layout->sizeOfImage <= maxImageSize && layout->sizeOfHeaders <= layout->sizeOfImage &&
           layout->sizeOfHeaders <= fileSize && headersEnd <= layout->sizeOfHeaders &&
           within(layout->resourceRva, layout->resourceSize, layout->sizeOfImage);
}

// The raw data is padded to the file alignment; only VirtualSize is the
// section's own (a zero VirtualSize means the raw size).
uint32_t copiedLength(const uint8_t* section)
{
    // VirtualSize 0x1234 with raw size 0x1400 copies 0x1234 bytes; VirtualSize 0x3000 copies
    // 0x1400 and leaves the rest zero.
    uint32_t virtualSize = peDword(section + 8);
    uint32_t rawSize = peDword(section + 16);
    return virtualSize != 0 && virtualSize < rawSize ? virtualSize : rawSize;
}

// Every section must lie inside the image above the headers, and what is
// copied of it inside the file.
bool sectionsFit(const uint8_t* file, size_t fileSize, const Layout& layout)
{
    for (uint32_t i = 0; i < layout.sectionCount; ++i) {
        const uint8_t* section = file + layout.sectionTable + 40 * i;
        uint32_t virtualSize = peDword(section + 8);
        uint32_t length = copiedLength(section);
        // The larger size is tested, so the zero-filled tail must fit in the image too.
        uint32_t span = virtualSize > length ? virtualSize : length;
        uint32_t rva = peDword(section + 12);
        if (rva < layout.sizeOfHeaders || !within(rva, span, layout.sizeOfImage) ||
            !within(peDword(section + 20), length, fileSize))
            return false;
    }
    return true;
}

void copySections(const uint8_t* file, const Layout& layout, uint8_t* base)
{
    std::memcpy(base, file, layout.sizeOfHeaders);
    for (uint32_t i = 0; i < layout.sectionCount; ++i) {
        const uint8_t* section = file + layout.sectionTable + 40 * i;
        std::memcpy(base + peDword(section + 12), file + peDword(section + 20), copiedLength(section));
    }
}

} // namespace

bool mapPeImage(const uint8_t* file, size_t fileSize, PeImage* image)
{
    Layout layout;
    if (!readHeaders(file, fileSize, &layout) || !sectionsFit(file, fileSize, layout))
        return failWith(ERROR_BAD_EXE_FORMAT);
    size_t page = os::pageSize();
    size_t mapped = (size_t(layout.sizeOfImage) + page - 1) / page * page;
    void* base = os::mapPages(mapped);
    if (!base)
        return failWith(ERROR_NOT_ENOUGH_MEMORY);
    copySections(file, layout, static_cast<uint8_t*>(base));
    os::setPageAccess(base, mapped, os::Readable);
    image->base = static_cast<uint8_t*>(base);
    image->size = layout.sizeOfImage;
    image->mappedSize = mapped;
    image->resourceRva = layout.resourceRva;
    image->resourceSize = layout.resourceSize;
    return true;
}

void unmapPeImage(PeImage* image)
{
    if (image->base)
        os::unmapPages(image->base, image->mappedSize);
    *image = PeImage{};
}

} // namespace wb
