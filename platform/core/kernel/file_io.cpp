/*
 * Opens ordinary files only, and moves whole blocks through read(2) and write(2), carrying on
 * after short transfers and interruptions. Failures show in the result with the reason in errno,
 * so a caller must read errno before another call can change it.
 */
#include "kernel/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace wb {

int openRegularFile(const char* path, int flags, mode_t mode)
{
    // Non-blocking only while opening, so a pipe of that name cannot hang us.
    int fd = open(path, flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    if (fd < 0)
        return -1;
    // The type is checked on the open descriptor, not the name, so the file checked is the one
    // that gets used.
    struct stat info;
    int error = fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : S_ISREG(info.st_mode) ? 0 : EACCES;
    if (error != 0) {
        close(fd);
        // close may change errno, so the reason is set after it.
        errno = error;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool readFully(int fd, void* buffer, size_t size, size_t* done)
{
    *done = 0;
    while (*done < size) {
        ssize_t got = read(fd, static_cast<char*>(buffer) + *done, size - *done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        // The end of the file is a success: asking for 100 bytes where 40 are left gives true with
        // 40 in `done`.
        if (got == 0)
            break;
        *done += size_t(got);
    }
    return true;
}

bool writeFully(int fd, const void* buffer, size_t size, size_t* done)
{
    *done = 0;
    while (*done < size) {
        ssize_t put = write(fd, static_cast<const char*>(buffer) + *done, size - *done);
        if (put < 0 && errno == EINTR)
            continue;
        // A write that takes nothing sets no errno of its own, so one is supplied for the caller
        // to translate.
        if (put == 0)
            errno = ENOSPC;
        if (put <= 0)
            return false;
        *done += size_t(put);
    }
    return true;
}

} // namespace wb
