// The walk through a PE image's resource directory: type, name, language.
#pragma once

#include "kernel/pe_image.h"

#include <windows.h>

#include <string>
#include <vector>

namespace wb {

// The 16-byte data entry (RVA, size, code page, reserved) of the resource
// of that name and type in its first language, with its data inside the
// image; null with the last error set when it is missing or the directory
// is malformed. Names and types are ids or strings as FindResourceA takes
// them; strings compare without regard to case and "#123" means id 123.
const uint8_t* findResourceEntry(const PeImage& image, LPCSTR name, LPCSTR type);

// True when `entry` could have come from findResourceEntry on this image.
bool isResourceEntry(const PeImage& image, const void* entry);

// A type or name as the directory holds it: a 16-bit id or a string.
struct ResourceKey {
    bool isId = false;
    WORD id = 0;
    std::string text; // non-ASCII characters as '?'
};

struct ResourceItem {
    ResourceKey type;
    ResourceKey name;
    WORD language = 0;
    const uint8_t* data = nullptr; // inside the image
    uint32_t size = 0;
};

// Every resource of the image, in directory order (types, then names, then
// languages); false when the directory is malformed, as findResourceEntry
// would find it.
bool listResources(const PeImage& image, std::vector<ResourceItem>* items);

} // namespace wb
