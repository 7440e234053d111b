// A terminal's interrupt, waiting for the pump to turn it into WM_CLOSE.
#pragma once

namespace wb::user {

// True once per request.
bool takeTerminationRequest();
// Keeps a request for later, while no window is there to close.
void restoreTerminationRequest();

} // namespace wb::user
