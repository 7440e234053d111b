// The loaded ELF image stands where the platform has the executable's PE
// image; /proc names the executable's file.
#include "os/program_image.h"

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

} // namespace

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
