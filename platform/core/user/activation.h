// Which window is active, and whether the program as a whole is.
#pragma once

#include "user_state.h"

namespace wb::user {

// Makes a shown window the active one; the program becomes active with it.
void activate(Window& window);
// A window is hidden or destroyed: another shown window of ours takes over,
// or the program loses the activation.
void windowGoing(Window& window);
void deactivateProgram();

} // namespace wb::user
