#include "kernel/last_error.h"

#include <cerrno>

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;
// The error number the last error was made from, while it stands.
thread_local int lastErrno = 0;

// The error number most calls give where the platform gives the code.
int usualErrno(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
        return ENOMEM;
    case ERROR_GEN_FAILURE:
        return EIO;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    case ERROR_BUFFER_OVERFLOW:
        return ENAMETOOLONG;
    case ERROR_DISK_FULL:
        return ENOSPC;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    default:
        return 0;
    }
}

} // namespace

DWORD GetLastError(void)
{
    return lastError;
}

void SetLastError(DWORD error)
{
    // The same code again (passed on by the caller) keeps its number.
    if (error != lastError)
        lastErrno = 0;
    lastError = error;
}

namespace wb {

DWORD win32ErrorFromErrno(int error)
{
    switch (error) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case ELOOP:
        return ERROR_CANT_RESOLVE_FILENAME;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    // An errno not listed, such as EIO, becomes the general failure, so only 0 translates to
    // ERROR_SUCCESS.
    default:
        return ERROR_GEN_FAILURE;
    }
}

BOOL failWithErrno()
{
    const int error = errno;
    setLastErrorFrom(error, win32ErrorFromErrno(error));
    return FALSE;
}

DWORD setLastErrorFrom(int error, DWORD code)
{
    lastError = code;
    lastErrno = error;
    return code;
}

int errnoBehind(DWORD code)
{
    return code == lastError && lastErrno != 0 ? lastErrno : usualErrno(code);
}

// FALSE is 0, so functions that return a count or size can pass it on as well.
BOOL failWith(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

} // namespace wb
