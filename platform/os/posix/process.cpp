/*
 * Starts other programs with posix_spawn, polls or ends them, and looks after this process's own
 * standard streams and exit. The pid a start returns is the handle the later calls take, and 0
 * stands for failure. A started program that ends stays a zombie until hasEnded or endGroupAndWait
 * reaps it; after that its number may be reused and must not be signalled.
 */
#include "os/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace wb::os {
namespace {

// The pointers lead into the strings of copies, so the object must outlive the spawn call and
// copies must not change.
struct Arguments {
    std::vector<std::string> copies;
    std::vector<char*> pointers;

    explicit Arguments(const std::vector<std::string>& arguments) : copies(arguments)
    {
        for (std::string& argument : copies)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
    }
};

} // namespace

unsigned processId()
{
    return unsigned(getpid());
}

int startInOwnGroup(const std::string& path, const std::vector<std::string>& arguments)
{
    Arguments argv(arguments);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's own pid its group number, which endGroupAndWait relies on.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t started = 0;
    const int failed = posix_spawn(&started, path.c_str(), nullptr, &attributes, argv.pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return failed ? 0 : int(started);
}

int startFromSearchPath(const char* program, const std::vector<std::string>& arguments)
{
    Arguments argv(arguments);
    pid_t started = 0;
    return posix_spawnp(&started, program, nullptr, nullptr, argv.pointers.data(), environ) == 0 ? int(started) : 0;
}

bool hasEnded(int process, bool* succeeded)
{
    int status = 0;
    pid_t done;
    while ((done = waitpid(pid_t(process), &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    // WNOHANG makes waitpid return 0 while the child still runs; succeeded is then left untouched.
    if (done == 0)
        return false;
    *succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return true;
}

void askToEnd(int process)
{
    kill(pid_t(process), SIGTERM);
}

void endGroupAndWait(int process)
{
    // A negative pid signals the whole group; only the started process itself is waited for below.
    kill(-pid_t(process), SIGTERM);
    int status = 0;
    while (waitpid(pid_t(process), &status, 0) < 0 && errno == EINTR) {
    }
}

void sleepMilliseconds(unsigned milliseconds)
{
    usleep(useconds_t(milliseconds) * 1000);
}

void openStandardStreams()
{
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: this one, as those below it are open.
        const int opened = open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != stream) {
            dup2(opened, stream);
            close(opened);
        }
    }
}

void writeToStandardError(const char* message)
{
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, std::strlen(message));
}

void endAtOnce(int exitCode)
{
    _exit(exitCode);
}

} // namespace wb::os
