// The thread's last-error code, and errno translated into the platform's codes.
#pragma once

#include <windows.h>

namespace wb {

DWORD win32ErrorFromErrno(int error);
// Sets the last error from errno; returns the value a failing BOOL call gives.
BOOL failWithErrno();
// Sets the given last error; returns FALSE for the caller to pass on.
BOOL failWith(DWORD error);

} // namespace wb
