/*
 * Keeps one error code for each thread and translates errno values into the platform's codes. The
 * two failing helpers set the code and return FALSE, so a caller can do both in one return
 * statement. Reading the code does not clear it.
 */
#include "kernel/last_error.h"

#include <cerrno>

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;

} // namespace

DWORD GetLastError(void)
{
    return lastError;
}

void SetLastError(DWORD error)
{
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

// Reads errno as it stands, so nothing that may change it should run between the failed call and
// this one.
BOOL failWithErrno()
{
    SetLastError(win32ErrorFromErrno(errno));
    return FALSE;
}

// FALSE is 0, so functions that return a count or size can pass it on as well.
BOOL failWith(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

} // namespace wb
