/*
 * Finds the two external build tools and runs a program as a child process. The words go to the
 * child as separate arguments, so spaces and quotes in them need no escaping. posix_spawn does not
 * search the PATH, which is why the lookup hands back a path with its folder.
 */
#include "run_tool.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#ifndef WB_LLVM_RC
#error "WB_LLVM_RC names the resource compiler the build found"
#endif
#ifndef WB_LLD_LINK
#error "WB_LLD_LINK names the linker the build found"
#endif

extern char** environ;

namespace pack {
namespace {

// Execute permission alone is not enough, because a searchable directory has it too.
bool isProgram(const std::string& path)
{
    return access(path.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(path);
}

// The program the build used, when it is still there; else the first of the
// names on the PATH; else the build's path, so the failure names it.
std::string locate(const std::string& built, std::initializer_list<const char*> names)
{
    if (isProgram(built))
        return built;
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (const char* name : names) {
        size_t start = 0;
        // Empty entries are skipped: "/a::/b" tries /a, passes over the empty piece at 3, then
        // tries /b. The last entry has no colon, so its end is the string's length, and start then
        // moves past it to finish the loop.
        while (start <= folders.size()) {
            size_t end = folders.find(':', start);
            if (end == std::string::npos)
                end = folders.size();
            std::string candidate = folders.substr(start, end - start) + "/" + name;
            if (end > start && isProgram(candidate))
                return candidate;
            start = end + 1;
        }
    }
    return built;
}

} // namespace

std::string resourceCompiler()
{
    return locate(WB_LLVM_RC, {"llvm-rc", "llvm-rc-14"});
}

std::string linker()
{
    return locate(WB_LLD_LINK, {"lld-link", "lld-link-14"});
}

bool runTool(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change or go away before the spawn.
    // The list must end in a null pointer.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        // A signal can interrupt the wait while the child still runs, so only other errors give
        // up.
        if (errno != EINTR)
            return false;
    }
    // A child killed by a signal has no exit code and counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace pack
