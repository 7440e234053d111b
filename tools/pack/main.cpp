// Art packs: a module's pictures, sounds and tunes as ordinary files, and
// back into a module the game loads, checked against what the game needs.
//   woolblast-pack extract MODULE DIR
//   woolblast-pack build DIR MODULE
//   woolblast-pack check MODULE
//   woolblast-pack --help | --version
#include "folder.h"
#include "module_contents.h"
#include "module_file.h"
#include "rules.h"

#include <cairo.h>
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr const char* usage =
    "usage: woolblast-pack extract MODULE DIR | build DIR MODULE | check MODULE | --help | --version\n";
constexpr const char* help =
    "Takes a Woolblast resource module apart into ordinary files, and packs such a folder back into a\n"
    "module the game loads, checking everything the game relies on.\n"
    "  extract MODULE DIR  write the module's pictures (PNG), sounds (WAV), tunes (MIDI) and a manifest\n"
    "  build DIR MODULE    pack the folder into MODULE, or refuse with one line per problem\n"
    "  check MODULE        the same checks on a built module\n"
    "Play a pack with: woolblast --data FOLDER-OF-MODULES\n";

// Prints the problems and then their count to stderr. It returns 1 so that a command can hand the
// result straight back as the exit status.
int refuse(const char* command, const pack::Problems& problems)
{
    for (const std::string& line : problems)
        std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "woolblast-pack %s: refused, %zu problem%s\n", command, problems.size(),
                 problems.size() == 1 ? "" : "s");
    return 1;
}

// The folder is not touched unless the module was read whole. If writing fails part of the way,
// the files already written stay.
int extract(const std::string& module, const std::string& folder)
{
    pack::Pack p;
    pack::Problems problems;
    if (!pack::readModule(module, &p, problems) || !pack::writeFolder(p, folder, problems))
        return refuse("extract", problems);
    std::printf("%s: %zu resources written to %s\n", module.c_str(), p.resources.size(), folder.c_str());
    return 0;
}

// A pack for one module written under the other's name would be loaded for
// the wrong screens.
void checkTarget(const pack::Pack& p, const std::string& module, pack::Problems& problems)
{
    std::string name = std::filesystem::path(module).filename().string();
    // Applies only when the target has the name of a module the game loads, in any case. A pack
    // for Radido.dll may be built as test.dll or radido.dll, but not as Diradedi.dll.
    if (pack::moduleContents(name) && strcasecmp(name.c_str(), p.module.c_str()) != 0)
        pack::report(problems, module, "module name", "the pack is for " + p.module + ", not " + name);
}

int build(const std::string& folder, const std::string& module)
{
    pack::Pack p;
    pack::Problems problems;
    // The checks need a complete pack; after a failed read they would also complain of resources
    // that were merely not loaded.
    if (pack::readFolder(folder, &p, problems)) {
        checkTarget(p, module, problems);
        pack::checkPack(p, problems);
    }
    // The checks above give their findings through the list alone, so it must be empty before
    // writeModule may run and replace the target.
    if (!problems.empty() || !pack::writeModule(p, module, problems))
        return refuse("build", problems);
    std::printf("%s: %zu resources packed from %s\n", module.c_str(), p.resources.size(), folder.c_str());
    return 0;
}

int check(const std::string& module)
{
    pack::Pack p;
    pack::Problems problems;
    if (pack::readModule(module, &p, problems))
        pack::checkPack(p, problems);
    // A failed readModule leaves a line in the list too, so this one test covers both an
    // unreadable module and a failed check.
    if (!problems.empty())
        return refuse("check", problems);
    std::printf("%s: passes every check (%zu resources)\n", module.c_str(), p.resources.size());
    return 0;
}

// The argument count is tested before the command word, so argv[1] is read only when it exists.
// The status is 0 when the work is done, 1 when it is refused and 2 when the command line fits no
// form.
int run(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "extract") == 0)
        return extract(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "build") == 0)
        return build(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "check") == 0)
        return check(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        std::fputs(help, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("woolblast-pack %s\n", WB_VERSION);
        return 0;
    }
    std::fputs(usage, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Cairo must have no live surfaces when its static data is reset, so the status is held until
    // run has returned and the reset is done.
    int status = run(argc, argv);
    // Cairo's caches go too, so leak checks see a clean exit.
    cairo_debug_reset_static_data();
    return status;
}
