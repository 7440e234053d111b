/*
 * Gives FluidSynth's default loader a set of stdio callbacks, so that it reads a soundfont through
 * a FILE made from openRegularFile's descriptor. That FILE pointer is the handle FluidSynth passes
 * back to each callback, from openFile until closeFile ends its life.
 */
#include "soundfont_file.h"

#include "kernel/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace wb {
namespace {

void* openFile(const char* path)
{
    const int fd = openRegularFile(path, O_RDONLY, 0);
    if (fd < 0)
        return nullptr;
    FILE* file = fdopen(fd, "rb");
    // fdopen takes over the descriptor only when it succeeds; after a failure it is still ours to
    // close.
    if (!file)
        close(fd);
    return file;
}

int readFile(void* buffer, fluid_long_long_t count, void* file)
{
    const size_t wanted = static_cast<size_t>(count);
    // A short read counts as a failure, even at the file's end: 100 bytes wanted and 60 read give
    // FLUID_FAILED.
    return std::fread(buffer, 1, wanted, static_cast<FILE*>(file)) == wanted ? FLUID_OK : FLUID_FAILED;
}

int seekFile(void* file, fluid_long_long_t offset, int origin)
{
    return fseeko(static_cast<FILE*>(file), static_cast<off_t>(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
}

fluid_long_long_t tellFile(void* file)
{
    return static_cast<fluid_long_long_t>(ftello(static_cast<FILE*>(file)));
}

int closeFile(void* file)
{
    return std::fclose(static_cast<FILE*>(file)) == 0 ? FLUID_OK : FLUID_FAILED;
}

} // namespace

bool isSoundfontFile(const std::string& path)
{
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), R_OK) == 0;
}

void useSoundfontFiles(fluid_settings_t* settings, fluid_synth_t* synth)
{
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (!loader)
        return;
    fluid_sfloader_set_callbacks(loader, openFile, readFile, seekFile, tellFile, closeFile);
    // Loaders added later are asked first.
    fluid_synth_add_sfloader(synth, loader);
}

} // namespace wb
