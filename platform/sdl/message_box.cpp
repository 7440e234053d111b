#include "message_box.h"

#include "input.h"
#include "kernel/data_files.h"
#include "kernel/modules.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#ifndef WB_HELPER_FOLDER
#error "WB_HELPER_FOLDER names the helper's installed folder, from the game's"
#endif

extern char** environ;

namespace wb {
namespace {

const char helperName[] = "woolblast-message";

// Beside the game in the build, in its libexec folder once installed.
std::string findHelper()
{
    const std::string& self = executablePath();
    const size_t slash = self.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    const std::string folder = self.substr(0, slash);
    for (const std::string& candidate : {folder, folder + "/" + WB_HELPER_FOLDER}) {
        const std::string path = candidate + "/" + helperName;
        if (isOrdinaryFile(path) && access(path.c_str(), X_OK) == 0)
            return path;
    }
    return std::string();
}

pid_t startHelper(const std::string& path, const char* title, const char* text)
{
    std::vector<char> program(path.begin(), path.end());
    program.push_back('\0');
    std::string titleCopy(title), textCopy(text);
    char* argv[] = {program.data(), titleCopy.data(), textCopy.data(), nullptr};
    // A group of its own, so that the box's own child is ended with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t helper = 0;
    const int failed = posix_spawn(&helper, program.data(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    return failed ? 0 : helper;
}

bool reaped(pid_t helper, int* status, int options)
{
    pid_t done;
    while ((done = waitpid(helper, status, options)) < 0 && errno == EINTR) {
    }
    return done != 0;
}

} // namespace

bool showMessageBox(const char* title, const char* text)
{
    const std::string helper = findHelper();
    const pid_t box = helper.empty() ? 0 : startHelper(helper, title, text);
    if (box == 0)
        return false;
    int status = 0;
    while (!reaped(box, &status, WNOHANG)) {
        if (terminationPending()) {
            kill(-box, SIGTERM);
            reaped(box, &status, 0);
            return true;
        }
        usleep(20000);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace wb
