/*
 * Carries out the file calls directly on POSIX descriptors and paths, keeping no state between
 * calls. Many functions wrap one system call, turning its result into a bool and leaving errno for
 * the caller. openOrdinaryFile supplies the descriptor that the read, write, flush and size
 * functions use, until closeFile ends it or streamOf hands it to a stream.
 */
#include "os/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace wb::os {
namespace {

int openFlags(const OpenRequest& request)
{
    int flags = request.direction == Direction::ReadWrite ? O_RDWR
                : request.direction == Direction::Write   ? O_WRONLY
                                                          : O_RDONLY;
    if (request.writeThrough)
        flags |= O_DSYNC;
    switch (request.creation) {
    case Creation::Existing:
        return flags;
    case Creation::New:
        // With O_EXCL the open fails with EEXIST when the name is taken, even by a link that leads
        // nowhere.
        return flags | O_CREAT | O_EXCL | O_NOFOLLOW;
    case Creation::Always:
        return flags | O_CREAT | O_TRUNC;
    case Creation::OpenAlways:
        return flags | O_CREAT;
    case Creation::Truncate:
        return flags | O_TRUNC;
    }
    return flags;
}

} // namespace

int openOrdinaryFile(const char* path, const OpenRequest& request)
{
    // Used only when the open creates the file, and narrowed by the umask: 0666 under umask 022
    // gives 0644.
    const mode_t permissions = request.ownerOnly ? 0600 : 0666;
    // Non-blocking only while opening, so a pipe of that name cannot hang us.
    int fd = open(path, openFlags(request) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, permissions);
    if (fd < 0)
        return -1;
    struct stat info;
    // Checks the open descriptor rather than the path, so the answer holds for the very file
    // opened even if the name changes meanwhile.
    int error = fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : S_ISREG(info.st_mode) ? 0 : EACCES;
    if (error != 0) {
        close(fd);
        // Restored because close may change errno.
        errno = error;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool readFully(int fd, void* buffer, size_t size, size_t* done)
{
    *done = 0;
    // One read may return less than asked: if 4096 of 10000 bytes arrive, the next asks for 5904
    // at offset 4096. The end of the file also returns true, so callers must compare `done` with
    // `size`.
    while (*done < size) {
        ssize_t got = read(fd, static_cast<char*>(buffer) + *done, size - *done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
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
        // A write of 0 bytes sets no errno, so one is supplied; going round again could loop
        // forever.
        if (put == 0)
            errno = ENOSPC;
        if (put <= 0)
            return false;
        *done += size_t(put);
    }
    return true;
}

bool flushFile(int fd)
{
    return fsync(fd) == 0;
}

bool closeFile(int fd)
{
    // Not repeated on EINTR: Linux has already released the number, and another thread may have
    // been given it.
    return close(fd) == 0;
}

int64_t fileSize(int fd)
{
    struct stat info;
    return fstat(fd, &info) == 0 ? int64_t(info.st_size) : -1;
}

FILE* streamOf(int fd)
{
    // If this fails, the descriptor is still open and still the caller's to close.
    return fdopen(fd, "rb");
}

bool seekStream(FILE* stream, int64_t offset, int origin)
{
    return fseeko(stream, off_t(offset), origin) == 0;
}

int64_t streamPosition(FILE* stream)
{
    return int64_t(ftello(stream));
}

NameInfo lookAt(const char* path)
{
    NameInfo name;
    struct stat info;
    if (lstat(path, &info) != 0)
        return name;
    name.exists = true;
    name.link = S_ISLNK(info.st_mode);
    // Refills `info` with the target's facts, which the two flags below then describe.
    if (name.link && stat(path, &info) != 0) {
        name.brokenLink = true;
        return name;
    }
    name.ordinaryFile = S_ISREG(info.st_mode);
    name.folder = S_ISDIR(info.st_mode);
    return name;
}

bool isOrdinaryFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isFolder(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

bool isReadable(const std::string& path)
{
    return access(path.c_str(), R_OK) == 0;
}

bool isRunnable(const std::string& path)
{
    // On a folder X_OK means permission to enter it, so the file type is tested first.
    return isOrdinaryFile(path) && access(path.c_str(), X_OK) == 0;
}

std::string resolvedPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

bool removeFile(const char* path)
{
    return unlink(path) == 0;
}

bool renameFile(const char* from, const char* to)
{
    return rename(from, to) == 0;
}

bool makeFolder(const std::string& path)
{
    return mkdir(path.c_str(), 0700) == 0;
}

bool copyPermissions(const char* from, const char* to)
{
    struct stat info;
    // The mask drops the set-user-ID, set-group-ID and sticky bits: 04755 becomes 0755.
    return stat(from, &info) == 0 && chmod(to, info.st_mode & 0777) == 0;
}

bool factsOf(const char* path, NameFacts* facts)
{
    struct stat info;
    if (lstat(path, &info) != 0)
        return false;
    facts->size = info.st_size;
    facts->changedSeconds = info.st_mtim.tv_sec;
    facts->changedNanoseconds = int32_t(info.st_mtim.tv_nsec);
    return true;
}

bool folderNames(const std::string& folder, std::vector<std::string>* names)
{
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return false;
    names->clear();
    // readdir returns null both at the end and on an error; only errno, cleared beforehand, tells
    // them apart.
    errno = 0;
    while (const dirent* entry = readdir(listing))
        names->push_back(entry->d_name);
    const int error = errno;
    closedir(listing);
    errno = error;
    return error == 0;
}

std::string pathOfDescriptor(int fd)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink(link.c_str(), path.data(), path.size());
        if (length < 0)
            return std::string();
        // readlink cuts a long path without saying so, so a full buffer may mean a cut one. A
        // 300-byte path fills the first 256 bytes, then fits in 512.
        if (static_cast<size_t>(length) < path.size()) {
            path.resize(static_cast<size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace wb::os
