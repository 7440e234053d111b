// The program's entry point, for every backend: the command line, the data
// folders, the backend it names beneath the layer, then the game's own
// WinMain.
#include "input.h"
#include "program/backend_table.h"
#include "program/command_line.h"
#include "program/data_folders.h"

#include <windows.h>

#include <malloc.h>

namespace {

// Big blocks (a soundfont's samples, a screen's pictures) come and go with
// the screens and tunes. Fixed thresholds map each apart and give back the
// free top of every arena, so what a screen or a tune leaves returns to the
// system; the allocator's own sliding ones would keep as much as the
// largest block ever freed, for good.
void keepFreedMemoryReturnable()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryReturnable();
    // Options first: a bad one ends the program before any window opens.
    const wb::CommandLine line = wb::readCommandLine(argc, argv);
    if (line.exitCode >= 0)
        return line.exitCode;
    wb::setDataFolder(line.dataFolder);
    const wb::Backend& backend = *wb::findBackend(line.backend);
    if (!backend.runsHere())
        return 1;
    backend.make();
    wb::installTerminationSignals();
    const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(line.gameOptions), SW_SHOW);
    backend.finish();
    return exitCode;
}
