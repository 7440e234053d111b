// The thread's last-error code, and errno translated into the platform's codes.
#pragma once

#include <windows.h>

namespace wb {

DWORD win32ErrorFromErrno(int error);
// Sets the last error from errno, remembering the number behind it; returns
// the value a failing BOOL call gives.
BOOL failWithErrno();
// Sets the last error to `code`, made from the error number `error`;
// returns the code.
DWORD setLastErrorFrom(int error, DWORD code);
// The system's error number that the code stands for: the one behind the
// thread's last error when that is the code, else the usual one; 0 for a
// code of the platform's alone.
int errnoBehind(DWORD code);
// Sets the given last error; returns FALSE for the caller to pass on.
BOOL failWith(DWORD error);

} // namespace wb
