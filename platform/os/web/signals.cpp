// A page has no termination signals: leaving it closes the game's window
// instead (the page's own side does that).
#include "os/signals.h"

namespace wb::os {

void watchTerminationSignals(void (*)(), void (*)()) {}

} // namespace wb::os
