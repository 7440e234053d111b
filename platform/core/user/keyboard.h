// The keyboard's state as the window's thread has seen it.
#pragma once

#include <windows.h>

namespace wb::user {

// Records the key's new state; true when it was down before.
bool noteKey(UINT virtualKey, bool down);
// On the window's thread.
bool keyDown(UINT virtualKey);
// On any thread.
bool shiftDown();
// A key message's lParam: repeat count 1, Alt held (the context code), the
// previous state, the transition.
LPARAM keyMessageParam(bool down, bool wasDown, bool alt);
// The character a key makes, 0 for none (US layout; shift as held).
char characterFor(UINT virtualKey, bool shift);

} // namespace wb::user
