// The page's program has one thread, the page's own.
#include "os/threads.h"

namespace wb::os {

void nameThisThread(const char*) {}

void lowerThisThreadsPriority() {}

} // namespace wb::os
