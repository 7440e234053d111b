// Ctrl+C, SIGTERM and SIGHUP (the terminal closed) end the program on its
// normal quit path: the signal only sets a flag, and the port's thread then
// wakes the backend, which is not safe to call from a signal handler.
#include "termination.h"

#include "input.h"
#include "os/signals.h"
#include "video_backend.h"

#include <atomic>

namespace wb::user {
namespace {

std::atomic<bool> terminationRequested;

static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");

void onTerminationSignal()
{
    terminationRequested.store(true);
}

void wakeTheBackend()
{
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
    os::watchTerminationSignals(user::onTerminationSignal, user::wakeTheBackend);
}

} // namespace wb
