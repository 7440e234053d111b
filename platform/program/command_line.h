// The program's options, read before anything opens.
#pragma once

namespace wb {

struct CommandLine {
    // --data DIR: the folder looked in first for the modules and the help page.
    const char* dataFolder = nullptr;
    // --backend NAME, else WOOLBLAST_BACKEND, else the default: a name the
    // table of backends holds.
    const char* backend = nullptr;
    // What the game's own entry point is given: "--fullscreen", "--window" or "".
    const char* gameOptions = "";
    // 0 or more: the program ends at once with this code (--help, --version,
    // a bad option); -1: it runs.
    int exitCode = -1;
};

// Reads argv with getopt_long. --help and --version print to standard
// output; a bad option is one line on standard error.
CommandLine readCommandLine(int argc, char** argv);

} // namespace wb
