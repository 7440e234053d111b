/*
 * Fluidsynth's default loader still parses the soundfont, but these five callbacks do its file
 * access, passing a C stream along as the opaque handle from open to close.
 */
#include "soundfont_file.h"

#include "os/files.h"

#include <cstdio>

namespace wb {
namespace {

void* openFile(const char* path)
{
    const int fd = os::openOrdinaryFile(path, os::OpenRequest{});
    if (fd < 0)
        return nullptr;
    FILE* file = os::streamOf(fd);
    // Without a stream the descriptor is still ours to close; with one, the fclose in closeFile
    // ends both.
    if (!file)
        os::closeFile(fd);
    return file;
}

int readFile(void* buffer, fluid_long_long_t count, void* file)
{
    const size_t wanted = static_cast<size_t>(count);
    // A short read fails as a whole: 100 bytes wanted with 60 left gives FLUID_FAILED.
    return std::fread(buffer, 1, wanted, static_cast<FILE*>(file)) == wanted ? FLUID_OK : FLUID_FAILED;
}

int seekFile(void* file, fluid_long_long_t offset, int origin)
{
    return os::seekStream(static_cast<FILE*>(file), static_cast<int64_t>(offset), origin) ? FLUID_OK : FLUID_FAILED;
}

fluid_long_long_t tellFile(void* file)
{
    return static_cast<fluid_long_long_t>(os::streamPosition(static_cast<FILE*>(file)));
}

int closeFile(void* file)
{
    return std::fclose(static_cast<FILE*>(file)) == 0 ? FLUID_OK : FLUID_FAILED;
}

} // namespace

bool isSoundfontFile(const std::string& path)
{
    return !path.empty() && os::isOrdinaryFile(path) && os::isReadable(path);
}

void useSoundfontFiles(fluid_settings_t* settings, fluid_synth_t* synth)
{
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    // On failure the synthesizer simply keeps the loaders it has.
    if (!loader)
        return;
    fluid_sfloader_set_callbacks(loader, openFile, readFile, seekFile, tellFile, closeFile);
    // Loaders added later are asked first.
    fluid_synth_add_sfloader(synth, loader);
}

} // namespace wb
