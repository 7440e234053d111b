// The page's program has no file of its own: it stands in the game's folder
// of the program's file system, where the page puts the modules and the help
// page beside it. Its image is its static data in WebAssembly's memory, from
// where the linker put the first of it; there are no headers in memory.
#include "os/program_image.h"

#include "os/memory.h"

// The linker's marks around the static data.
extern "C" {
extern unsigned char __global_base;
extern unsigned char __data_end;
}

namespace wb::os {

const std::string& executablePath()
{
    static const std::string path = "/game/woolblast";
    return path;
}

uintptr_t programImageBase()
{
    return reinterpret_cast<uintptr_t>(&__global_base);
}

size_t programHeadersSize()
{
    return 0;
}

const std::vector<ImagePart>& programImageParts()
{
    static const std::vector<ImagePart> parts = {
        ImagePart{0, size_t(&__data_end - &__global_base), Readable | Writable},
    };
    return parts;
}

} // namespace wb::os
