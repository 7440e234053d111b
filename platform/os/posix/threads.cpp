/*
 * Names and renices the calling thread.
 */
#include "os/threads.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace wb::os {

void nameThisThread(const char* name)
{
    pthread_setname_np(pthread_self(), name);
}

void lowerThisThreadsPriority()
{
    // Linux keeps niceness per thread, so a thread id spares the others.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
}

} // namespace wb::os
