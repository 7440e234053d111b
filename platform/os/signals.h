// The OS port's termination signals: the terminal's interrupt, a request to
// end (SIGTERM on POSIX) and the terminal going away.
#pragma once

namespace wb::os {

// From then on, each such signal calls `inSignal` at once, in the signal's
// own context (it may only set a lock-free flag), then `afterSignal` on a
// thread of the port's, where it may do more. Later calls change nothing.
void watchTerminationSignals(void (*inSignal)(), void (*afterSignal)());

} // namespace wb::os
