// The 16-bit file calls: an HFILE is the descriptor itself.
#include "faults.h"
#include "kernel/last_error.h"
#include "os/files.h"

#include <cerrno>

HFILE _lopen(LPCSTR path, int mode)
{
    if (wb::faultInjected("_lopen")) {
        SetLastError(ERROR_TOO_MANY_OPEN_FILES);
        return HFILE_ERROR;
    }
    // The low bits choose the direction; the sharing bits above are accepted.
    static const wb::os::Direction directions[] = {wb::os::Direction::Read, wb::os::Direction::Write,
                                                   wb::os::Direction::ReadWrite};
    if (!path || (mode & 3) == 3) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HFILE_ERROR;
    }
    wb::os::OpenRequest request;
    request.direction = directions[mode & 3];
    int fd = wb::os::openOrdinaryFile(path, request);
    if (fd < 0)
        wb::failWithErrno();
    return fd < 0 ? HFILE_ERROR : fd;
}

UINT _lread(HFILE file, LPVOID buffer, UINT bytes)
{
    if (wb::faultInjected("_lread")) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return UINT(HFILE_ERROR);
    }
    DWORD error = ERROR_SUCCESS;
    size_t done = 0;
    if (file < 0)
        error = ERROR_INVALID_HANDLE;
    else if (!buffer && bytes > 0)
        error = ERROR_INVALID_PARAMETER;
    else if (!wb::os::readFully(file, buffer, bytes, &done))
        error = wb::win32ErrorFromErrno(errno);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return UINT(HFILE_ERROR);
    }
    return UINT(done);
}

HFILE _lclose(HFILE file)
{
    if (wb::faultInjected("_lclose")) {
        SetLastError(ERROR_INVALID_HANDLE);
        return HFILE_ERROR;
    }
    if (file < 0 || !wb::os::closeFile(file)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return HFILE_ERROR;
    }
    return 0;
}
