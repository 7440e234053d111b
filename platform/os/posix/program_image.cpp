// The loaded ELF image stands where the platform has the executable's PE
// image; /proc names the executable's file.
#include "os/program_image.h"

#include "os/memory.h"

#include <link.h>
#include <unistd.h>

#include <climits>

namespace wb::os {
namespace {

// The first object dl_iterate_phdr reports is the program; the segment
// loaded from file offset 0 begins with the ELF header.
int findProgramHeader(dl_phdr_info* info, size_t, void* result)
{
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_LOAD && segment.p_offset == 0) {
            *static_cast<uintptr_t*>(result) = info->dlpi_addr + segment.p_vaddr;
            break;
        }
    }
    return 1;
}

// The program's loaded segments, each from the image's base.
int collectParts(dl_phdr_info* info, size_t, void* result)
{
    auto* parts = static_cast<std::vector<ImagePart>*>(result);
    uintptr_t first = 0;
    bool firstSeen = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        // The first loaded segment maps the start of the file, where the header is.
        if (!firstSeen) {
            first = segment.p_vaddr - segment.p_offset;
            firstSeen = true;
        }
        ImagePart part;
        part.offset = segment.p_vaddr - first;
        part.size = segment.p_memsz;
        part.access = (segment.p_flags & PF_R ? Readable : 0) | (segment.p_flags & PF_W ? Writable : 0) |
                      (segment.p_flags & PF_X ? Runnable : 0);
        parts->push_back(part);
    }
    return 1;
}

} // namespace

size_t programHeadersSize()
{
    const auto* header = reinterpret_cast<const ElfW(Ehdr)*>(programImageBase());
    return header ? size_t(header->e_phoff) + size_t(header->e_phnum) * sizeof(ElfW(Phdr)) : 0;
}

const std::vector<ImagePart>& programImageParts()
{
    static const std::vector<ImagePart> parts = [] {
        std::vector<ImagePart> found;
        dl_iterate_phdr(collectParts, &found);
        return found;
    }();
    return parts;
}

uintptr_t programImageBase()
{
    static const uintptr_t base = [] {
        uintptr_t header = 0;
        dl_iterate_phdr(findProgramHeader, &header);
        return header;
    }();
    return base;
}

const std::string& executablePath()
{
    static const std::string path = [] {
        char buffer[PATH_MAX];
        ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
        return length > 0 && size_t(length) < sizeof buffer ? std::string(buffer, size_t(length)) : std::string();
    }();
    return path;
}

} // namespace wb::os
