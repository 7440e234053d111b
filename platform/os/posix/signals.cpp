// The handler only calls its flag setter and writes a byte to a pipe; a small
// thread reads the pipe and calls the rest, which is not safe to call from a
// signal handler.
#include "os/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace wb::os {
namespace {

int wakePipe[2] = {-1, -1};
void (*flagSetter)();
void (*follower)();

void onTerminationSignal(int)
{
    const int savedErrno = errno;
    flagSetter();
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
    errno = savedErrno;
}

void followSignals()
{
    char byte;
    while (read(wakePipe[0], &byte, 1) > 0 || errno == EINTR)
        follower();
}

} // namespace

void watchTerminationSignals(void (*inSignal)(), void (*afterSignal)())
{
    // Close-on-exec, so the help viewer and what it starts hold no end; a
    // full pipe must not block the handler.
    if (wakePipe[0] >= 0 || pipe2(wakePipe, O_CLOEXEC) != 0)
        return;
    flagSetter = inSignal;
    follower = afterSignal;
    fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);
    std::thread(followSignals).detach();
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace wb::os
