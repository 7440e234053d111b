// Looking up registered window classes.
#pragma once

#include "user_state.h"

namespace wb::user {

// By name (any case) or by atom; null when none is registered.
WindowClass* findClass(LPCSTR name);

} // namespace wb::user
