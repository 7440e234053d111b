// The page runs no other programs and has no terminal of its own: what
// would be a process is refused, and standard error is the browser's
// console.
#include "os/process.h"

#include <emscripten.h>
#include <unistd.h>

#include <cstring>

namespace wb::os {

unsigned processId()
{
    return unsigned(getpid());
}

int startInOwnGroup(const std::string&, const std::vector<std::string>&)
{
    return 0;
}

int startFromSearchPath(const char*, const std::vector<std::string>&)
{
    return 0;
}

bool hasEnded(int, bool* succeeded)
{
    *succeeded = false;
    return true;
}

void askToEnd(int) {}

void endGroupAndWait(int) {}

// The page's thread must not block: the time passes on the page's timers.
void sleepMilliseconds(unsigned milliseconds)
{
    emscripten_sleep(milliseconds);
}

// The page's standard streams are the browser's console, always there.
void openStandardStreams() {}

void writeToStandardError(const char* message)
{
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, std::strlen(message));
}

void endAtOnce(int exitCode)
{
    emscripten_force_exit(exitCode);
    __builtin_unreachable();
}

} // namespace wb::os
