// The page's program has no file of its own: it stands in the game's folder
// of the program's file system, where the page puts the modules and the help
// page beside it, and no loaded image to point at: its handle is the place of
// a byte of its own static data, which is all the handle needs to be.
#include "os/program_image.h"

namespace wb::os {
namespace {

const char imageMark = 0;

} // namespace

const std::string& executablePath()
{
    static const std::string path = "/game/woolblast";
    return path;
}

uintptr_t programImageBase()
{
    return reinterpret_cast<uintptr_t>(&imageMark);
}

} // namespace wb::os
