// Resources of a module: HRSRC is the data entry inside the module's image,
// HGLOBAL the data itself, as the platform hands them out.
#include "faults.h"
#include "kernel/last_error.h"
#include "kernel/modules.h"
#include "kernel/resource_directory.h"

namespace {

// The module's image when the handle names one and holds that entry.
const wb::PeImage* imageHolding(HMODULE module, HRSRC resource)
{
    const wb::PeImage* image = wb::moduleResources(module);
    if (!image) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Ties the entry to this module: one found in another module's image lies outside this
    // resource section and is refused.
    if (!resource || !wb::isResourceEntry(*image, resource)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return image;
}

// A bare cast; read through the result only after imageHolding has accepted the resource.
const uint8_t* entryOf(HRSRC resource)
{
    return reinterpret_cast<const uint8_t*>(resource);
}

} // namespace

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type)
{
    if (wb::faultInjected("FindResourceA")) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (!name || !type) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const wb::PeImage* image = wb::moduleResources(module);
    if (!image) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // On failure findResourceEntry has already set the last error. The const_cast only suits the
    // handle type; a loaded module's pages stay read-only.
    return reinterpret_cast<HRSRC>(const_cast<uint8_t*>(wb::findResourceEntry(*image, name, type)));
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    if (wb::faultInjected("LoadResource")) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    const wb::PeImage* image = imageHolding(module, resource);
    if (!image)
        return nullptr;
    // The entry's first field is the data's RVA, so 0x3050 gives base + 0x3050. Nothing is
    // allocated, and the result dies with the mapping.
    return reinterpret_cast<HGLOBAL>(image->base + wb::peDword(entryOf(resource)));
}

LPVOID LockResource(HGLOBAL data)
{
    if (wb::faultInjected("LockResource")) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // LoadResource already gave the address, so no lock is counted and null comes back as null.
    return data;
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    if (wb::faultInjected("SizeofResource"))
        return wb::failWith(ERROR_NOT_ENOUGH_MEMORY);
    // An empty resource also returns 0; here imageHolding has set the last error.
    if (!imageHolding(module, resource))
        return 0;
    return wb::peDword(entryOf(resource) + 4);
}
