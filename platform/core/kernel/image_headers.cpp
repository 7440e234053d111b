// ImageNtHeader: the NT headers of a loaded image. A resource module is a
// PE image as the platform maps it, headers and all. The program's own image
// is the system's (ELF on Linux), so its NT headers and section table are
// made once from the parts the system loaded: the headers' length, and a
// section for each part, at its place from the image's base with its access.
#include "kernel/last_error.h"
#include "kernel/modules.h"
#include "os/memory.h"
#include "os/program_image.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

struct ProgramHeaders {
    std::vector<unsigned char> bytes;

    IMAGE_NT_HEADERS* nt() { return reinterpret_cast<IMAGE_NT_HEADERS*>(bytes.data()); }
};

DWORD characteristicsOf(unsigned access)
{
    return (access & wb::os::Runnable ? IMAGE_SCN_MEM_EXECUTE : 0) |
           (access & wb::os::Writable ? IMAGE_SCN_MEM_WRITE : 0) | (access & wb::os::Readable ? IMAGE_SCN_MEM_READ : 0);
}

ProgramHeaders makeProgramHeaders()
{
    const std::vector<wb::os::ImagePart>& parts = wb::os::programImageParts();
    ProgramHeaders headers;
    headers.bytes.resize(sizeof(IMAGE_NT_HEADERS) + parts.size() * sizeof(IMAGE_SECTION_HEADER));
    IMAGE_NT_HEADERS* nt = headers.nt();
    nt->Signature = IMAGE_NT_SIGNATURE;
    nt->FileHeader.Machine = IMAGE_FILE_MACHINE_AMD64;
    nt->FileHeader.NumberOfSections = WORD(parts.size());
    nt->FileHeader.SizeOfOptionalHeader = sizeof(IMAGE_OPTIONAL_HEADER64);
    nt->OptionalHeader.Magic = IMAGE_NT_OPTIONAL_HDR64_MAGIC;
    nt->OptionalHeader.SizeOfHeaders = DWORD(wb::os::programHeadersSize());
    IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(nt);
    for (size_t i = 0; i < parts.size(); ++i) {
        sections[i].VirtualAddress = DWORD(parts[i].offset);
        sections[i].Misc.VirtualSize = DWORD(parts[i].size);
        sections[i].Characteristics = characteristicsOf(parts[i].access);
        nt->OptionalHeader.SizeOfImage = DWORD(parts[i].offset + parts[i].size);
    }
    return headers;
}

IMAGE_NT_HEADERS* programHeaders()
{
    static ProgramHeaders headers = makeProgramHeaders();
    return headers.nt();
}

// A mapped module's own headers, found as the platform finds them: through
// the 32-bit offset at 0x3C.
IMAGE_NT_HEADERS* moduleHeaders(HMODULE module)
{
    const auto* base = reinterpret_cast<unsigned char*>(module);
    const uint32_t offset = wb::peDword(base + 0x3C);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(const_cast<unsigned char*>(base) + offset);
    return std::memcmp(base, "MZ", 2) == 0 && nt->Signature == IMAGE_NT_SIGNATURE ? nt : nullptr;
}

} // namespace

extern "C" IMAGE_NT_HEADERS* WINAPI ImageNtHeader(void* base)
{
    HMODULE module = static_cast<HMODULE>(base);
    if (module && module == wb::executableModule())
        return programHeaders();
    IMAGE_NT_HEADERS* headers = module && wb::moduleResources(module) ? moduleHeaders(module) : nullptr;
    if (!headers)
        wb::failWith(ERROR_BAD_EXE_FORMAT);
    return headers;
}
