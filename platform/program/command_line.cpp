/*
 * Turns argv into a CommandLine in one pass of getopt_long, then checks what was gathered: stray
 * arguments, the backend's name, the data folder. Help, the version or a fault sets exitCode and
 * returns, so the other fields may be unfinished once exitCode is 0 or more. Otherwise the backend
 * is one findBackend knows, which main relies on when it dereferences the result. The data folder
 * and a backend named by the user are pointers into argv or the environment, not copies.
 */
#include "program/command_line.h"

#include "os/files.h"
#include "program/backend_table.h"

#include <windows.h>

#include <getopt.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace wb {
namespace {

const char usage[] = "Usage: woolblast [OPTION]...\n"
                     "Three sheep on a sunny pasture, four weapons, no score.\n"
                     "\n"
                     "      --fullscreen  start this run in Super Size! (full screen)\n"
                     "      --window      start this run in a Large window\n"
                     "      --data DIR    look in DIR first for the game's modules and help page\n"
                     "      --backend NAME\n"
                     "                    run on the backend NAME: sdl (the default: a window)\n"
                     "                    or headless (no display: a minute of the game's own\n"
                     "                    clock, played at once, then a normal quit)\n"
                     "      --help        show this help and exit\n"
                     "      --version     show the version and exit\n"
                     "\n"
                     "--fullscreen and --window leave the stored display size alone; a size\n"
                     "chosen in the game is kept for the next run.\n"
                     "\n"
                     "The settings are read from and written to Woolblast.cfg in the current\n"
                     "folder if one is there, else $XDG_CONFIG_HOME/woolblast/Woolblast.cfg\n"
                     "(~/.config/woolblast/Woolblast.cfg when XDG_CONFIG_HOME is not set).\n"
                     "The modules and the help page are looked for in the --data folder, beside\n"
                     "the program, in " WB_DATA_FROM_PROGRAM " from the program's folder, then\n"
                     "in the folder chosen when the game was built; never in the current folder.\n"
                     "WOOLBLAST_BACKEND names the backend when --backend does not.\n";

// Above any character, so that getopt_long's optopt tells a long option's
// fault from an unknown short option.
enum Option { Help = 256, Version, FullScreen, Windowed, Data, BackendName };

const option longOptions[] = {
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {"fullscreen", no_argument, nullptr, FullScreen},
    {"window", no_argument, nullptr, Windowed},
    {"data", required_argument, nullptr, Data},
    {"backend", required_argument, nullptr, BackendName},
    {nullptr, 0, nullptr, 0},
};

int badUsage(const char* what, const char* name)
{
    std::fprintf(stderr, "woolblast: %s '%s' (see woolblast --help)\n", what, name);
    return 2;
}

// The option getopt_long refused: a short one by its letter (it may sit in a
// group such as "-xv"), a long one as it was written.
int refusedOption(char** argv)
{
    // For `--help=yes` getopt_long leaves the option's own value, 256, in optopt, and has already
    // stepped past the word, so argv[optind - 1] is that word.
    if (optopt >= Help)
        return badUsage("option takes no argument", argv[optind - 1]);
    if (optopt) {
        // While 'x' of "-xv" is refused, optind has not yet passed the group, so argv[optind - 1]
        // would be the word before it; the name is built from optopt instead.
        const char letter[] = {'-', static_cast<char>(optopt), '\0'};
        return badUsage("unknown option", letter);
    }
    // An unknown long option leaves optopt at 0.
    return badUsage("unknown option", argv[optind - 1]);
}

// The product version of the executable's version resource: the fixed part
// after the 40-byte header of "VS_VERSION_INFO", signature 0xFEEF04BD.
bool productVersion(char* text, size_t size)
{
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCE(1), RT_VERSION);
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const auto* bytes = static_cast<const uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    // The last word read below starts at 40 + 20 and ends at byte 63, so 64 bytes are enough. A
    // resource not found leaves bytes null, and its size is then not asked for.
    if (!bytes || SizeofResource(nullptr, found) < 40 + 24)
        return false;
    // Little-endian, byte by byte: BD 04 EF FE gives 0xFEEF04BD. Each byte is widened before its
    // shift, as 0xFE << 24 does not fit a signed int.
    auto word = [bytes](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    if (word(40) != 0xFEEF04BDu)
        return false;
    const uint32_t high = word(40 + 16);
    const uint32_t low = word(40 + 20);
    // Two 16-bit numbers sit in each word, and a last one of zero is dropped: high 0x00010002 with
    // low 0x00030000 prints 1.2.3, with low 0x00030004 it prints 1.2.3.4.
    if (low & 0xFFFF)
        std::snprintf(text, size, "%u.%u.%u.%u", high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF);
    else
        std::snprintf(text, size, "%u.%u.%u", high >> 16, high & 0xFFFF, low >> 16);
    return true;
}

int printVersion()
{
    char version[64];
    if (!productVersion(version, sizeof version)) {
        std::fprintf(stderr, "woolblast: the program carries no version resource\n");
        return 1;
    }
    std::printf("woolblast %s\n", version);
    return 0;
}

} // namespace

CommandLine readCommandLine(int argc, char** argv)
{
    CommandLine line;
    // Silences getopt_long's own messages, so that a fault prints only the line from badUsage.
    opterr = 0;
    // The leading ':' tells a missing argument from an unknown option.
    for (int option; (option = getopt_long(argc, argv, ":", longOptions, nullptr)) != -1;) {
        switch (option) {
        case Help:
            std::fputs(usage, stdout);
            line.exitCode = 0;
            return line;
        case Version:
            line.exitCode = printVersion();
            return line;
        case FullScreen:
            // The later of --fullscreen and --window wins, as each overwrites the other's text.
            line.gameOptions = "--fullscreen";
            break;
        case Windowed:
            line.gameOptions = "--window";
            break;
        case Data:
            line.dataFolder = optarg;
            break;
        case BackendName:
            line.backend = optarg;
            break;
        case ':':
            line.exitCode = badUsage("missing argument to option", argv[optind - 1]);
            return line;
        default:
            line.exitCode = refusedOption(argv);
            return line;
        }
    }
    // What getopt_long left over is no option, and the program takes no plain arguments; only the
    // first is named.
    if (optind < argc) {
        line.exitCode = badUsage("unexpected argument", argv[optind]);
        return line;
    }
    if (!line.backend) {
        // An empty variable counts as unset, but an empty --backend is still a name and goes to
        // the check below.
        const char* named = std::getenv("WOOLBLAST_BACKEND");
        line.backend = named && *named ? named : defaultBackend();
    }
    if (!findBackend(line.backend)) {
        std::fprintf(stderr, "woolblast: unknown backend '%s' (%s)\n", line.backend, backendNames().c_str());
        line.exitCode = 2;
        return line;
    }
    if (line.dataFolder && !os::isFolder(line.dataFolder)) {
        // The reason is the errno left by isFolder, so nothing that may change it can come between
        // the two.
        std::fprintf(stderr, "woolblast: no data folder '%s': %s\n", line.dataFolder, std::strerror(errno));
        line.exitCode = 2;
    }
    return line;
}

} // namespace wb
