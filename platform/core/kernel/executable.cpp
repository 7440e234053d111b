// The program's own module: the image the system loaded stands where the
// platform has the executable's PE image, and its resources are embedded
// bytes.
#include "kernel/modules.h"

#include "os/program_image.h"

#include <mutex>

// Made by res/embed.S in programs that carry the resources; weak so that a
// program without them links and simply has none.
extern "C" {
extern const uint8_t wbExeResourcesBegin[] __attribute__((weak));
extern const uint8_t wbExeResourcesEnd[] __attribute__((weak));
}

namespace wb {

HMODULE executableModule()
{
    return reinterpret_cast<HMODULE>(os::programImageBase());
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
    return os::executablePath();
}

} // namespace wb
