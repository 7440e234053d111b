// Ctrl+C, SIGTERM and SIGHUP (the terminal closed) end the program on its
// normal quit path: the handler only sets a flag and writes a byte to a pipe;
// a small thread reads the pipe and wakes the backend, which is not safe to
// call from a signal handler.
#include "termination.h"

#include "input.h"
#include "video_backend.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace wb::user {
namespace {

std::atomic<bool> terminationRequested;
int wakePipe[2] = {-1, -1};

static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");

void onTerminationSignal(int)
{
    const int savedErrno = errno;
    terminationRequested.store(true);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
    errno = savedErrno;
}

void wakeOnSignals()
{
    char byte;
    while (read(wakePipe[0], &byte, 1) > 0 || errno == EINTR)
        videoBackend().wake();
}

} // namespace

bool takeTerminationRequest()
{
    return terminationRequested.exchange(false);
}

void restoreTerminationRequest()
{
    terminationRequested.store(true);
}

} // namespace wb::user

namespace wb {

bool terminationPending()
{
    return user::terminationRequested.load();
}

void requestTermination()
{
    user::terminationRequested.store(true);
}

void installTerminationSignals()
{
    using namespace user;
    // Close-on-exec, so the help viewer and what it starts hold no end; a
    // full pipe must not block the handler.
    if (wakePipe[0] >= 0 || pipe2(wakePipe, O_CLOEXEC) != 0)
        return;
    fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);
    std::thread(wakeOnSignals).detach();
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace wb
