// The program's entry point, for every backend: the command line, the data
// folders, the backend it names beneath the layer, then the game's own
// WinMain.
#include "input.h"
#include "program/backend_table.h"
#include "program/command_line.h"
#include "os/memory.h"
#include "os/process.h"
#include "program/data_folders.h"

#include <windows.h>

int main(int argc, char** argv)
{
    // Before anything opens a file or a connection.
    wb::os::openStandardStreams();
    // What a screen or a tune leaves goes back to the system.
    wb::os::keepFreedMemoryReturnable();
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
