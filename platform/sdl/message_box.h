// The fatal message, shown by woolblast-message in a fresh process (see
// there why); the game waits for it to be closed, and a termination signal
// meanwhile closes it.
#pragma once

namespace wb {

// False when no box could be shown.
bool showMessageBox(const char* title, const char* text);

} // namespace wb
