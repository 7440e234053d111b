// The settings file on any bytes: loading never fails, and gives either the
// stored values or all the defaults, by the file's own validity.
#include "app/settings.h"
#include "fuzz/support/scratch_folder.h"
#include "headless.h"
#include "media/music.h"
#include "state/globals.h"
#include "state/reset_globals.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string folder;

uint32_t field(const uint8_t* data, size_t size, size_t offset, size_t width)
{
    uint32_t value = 0;
    for (size_t i = 0; i < width && offset + i < size; ++i)
        value |= static_cast<uint32_t>(data[offset + i]) << (8 * i);
    return value;
}

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// The settings file is read from the current directory; the fuzzer keeps
// its own files relative to the one it started in.
void loadFrom(const uint8_t* data, size_t size)
{
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    if (FILE* file = std::fopen("Woolblast.cfg", "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    resetGlobals();
    loadSettings();
    std::filesystem::current_path(started);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    folder = fuzz::makeScratchFolder("settings");
    headless::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    loadFrom(data, size);

    // Every field has at least one byte from 29 bytes on; the rest of a cut
    // field reads as zero.
    const bool valid = size >= 29 && field(data, size, 0, 2) <= 3 && field(data, size, 18, 2) <= 3;
    if (!valid) {
        check(sizeMode == 0 && soundEffects == 1 && targetingComputer == 0 && rubberSheep == 0 && lowGravity == 0);
        check(weapon == 0 && musicState == OnWaiting);
        check(windowCentreX == GetSystemMetrics(SM_CXFULLSCREEN) / 2);
        check(windowCentreY == GetSystemMetrics(SM_CYFULLSCREEN) / 2);
        return 0;
    }
    check(sizeMode == field(data, size, 0, 2));
    check(static_cast<uint32_t>(soundEffects) == field(data, size, 2, 4));
    check(static_cast<uint32_t>(targetingComputer) == field(data, size, 6, 4));
    check(static_cast<uint32_t>(rubberSheep) == field(data, size, 10, 4));
    check(static_cast<uint32_t>(lowGravity) == field(data, size, 14, 4));
    check(weapon == field(data, size, 18, 2));
    check(static_cast<uint32_t>(windowCentreX) == field(data, size, 20, 4));
    check(static_cast<uint32_t>(windowCentreY) == field(data, size, 24, 4));
    check(musicState == (field(data, size, 28, 4) != 0 ? OnWaiting : OffWaiting));
    return 0;
}
