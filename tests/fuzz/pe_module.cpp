// The resource module reader on any bytes: laying the image out, then the
// lookups the game makes and the listing the pack tool makes. Whatever the
// reader hands out must lie inside the image it laid out.
#include "kernel/pe_image.h"
#include "kernel/resource_directory.h"

#include <windows.h>

#include <vector>

namespace {

void checkFound(const wb::PeImage& image, LPCSTR name, LPCSTR type)
{
    const uint8_t* entry = wb::findResourceEntry(image, name, type);
    if (!entry)
        return;
    const uint8_t* section = image.base + image.resourceRva;
    if (entry < section || entry + 16 > section + image.resourceSize || !wb::isResourceEntry(image, entry))
        __builtin_trap();
    uint32_t rva = wb::peDword(entry);
    uint32_t size = wb::peDword(entry + 4);
    if (uint64_t(rva) + size > image.size)
        __builtin_trap();
    volatile uint8_t sum = 0;
    for (uint32_t i = 0; i < size; ++i)
        sum = uint8_t(sum + image.base[rva + i]);
}

// Every listed resource's data lies inside the image.
void checkListing(const wb::PeImage& image)
{
    std::vector<wb::ResourceItem> items;
    if (!wb::listResources(image, &items))
        return;
    volatile uint8_t sum = 0;
    for (const wb::ResourceItem& item : items) {
        if (item.data < image.base || uint64_t(item.data - image.base) + item.size > image.size)
            __builtin_trap();
        for (uint32_t i = 0; i < item.size; ++i)
            sum = uint8_t(sum + item.data[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wb::PeImage image;
    if (!wb::mapPeImage(data, size, &image))
        return 0;
    if (image.base[0] != 'M' || image.base[1] != 'Z')
        __builtin_trap();
    checkFound(image, "HELLO", "WAV");
    checkFound(image, "tune", "midi");
    checkFound(image, "POOL", RT_RCDATA);
    checkFound(image, "#7", "#10");
    checkFound(image, MAKEINTRESOURCE(102), RT_MENU);
    checkFound(image, MAKEINTRESOURCE(1), RT_STRING);
    checkFound(image, MAKEINTRESOURCE(1), RT_VERSION);
    checkListing(image);
    wb::unmapPeImage(&image);
    return 0;
}
