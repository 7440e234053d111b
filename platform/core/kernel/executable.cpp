// The program's own module: the loaded ELF image stands where the platform
// has the executable's PE image, and its resources are embedded bytes.
#include "kernel/modules.h"

#include <link.h>
#include <unistd.h>

#include <climits>
#include <mutex>

// Made by res/embed.S in programs that carry the resources; weak so that a
// program without them links and simply has none.
extern "C" {
extern const uint8_t wbExeResourcesBegin[] __attribute__((weak));
extern const uint8_t wbExeResourcesEnd[] __attribute__((weak));
}

namespace wb {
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

HMODULE executableModule()
{
    static const HMODULE module = [] {
        uintptr_t header = 0;
        dl_iterate_phdr(findProgramHeader, &header);
        return reinterpret_cast<HMODULE>(header);
    }();
    return module;
}

const PeImage& executableResources()
{
    static PeImage image;
    static std::once_flag mapped;
    std::call_once(mapped, [] {
        const uint8_t* begin = wbExeResourcesBegin;
        const uint8_t* end = wbExeResourcesEnd;
        if (begin && end > begin)
            mapPeImage(begin, size_t(end - begin), &image);
    });
    return image;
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

} // namespace wb
