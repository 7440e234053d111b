// CreateFileA and friends over the system's descriptors. A HANDLE is a
// record of ours, so a stale or foreign handle is refused instead of closing
// some other descriptor.
#include "faults.h"
#include "kernel/last_error.h"
#include "kernel/temp_files.h"
#include "os/files.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>

namespace {

struct OpenFile {
    int fd;
};

std::mutex handleLock;

std::unordered_set<OpenFile*>& openFiles()
{
    static std::unordered_set<OpenFile*> files;
    return files;
}

// The descriptor behind a live handle, or -1.
int descriptorOf(HANDLE file)
{
    std::lock_guard<std::mutex> hold(handleLock);
    auto it = openFiles().find(static_cast<OpenFile*>(file));
    return it == openFiles().end() ? -1 : (*it)->fd;
}

constexpr DWORD knownAccess = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD knownSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD knownFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH;

// A transfer on a live descriptor failed; EBADF then means the handle was
// not opened for that direction.
BOOL failTransfer()
{
    return errno == EBADF ? wb::failWith(ERROR_ACCESS_DENIED) : wb::failWithErrno();
}

// Tells a missing file (ERROR_FILE_NOT_FOUND) from a missing folder on its
// way (ERROR_PATH_NOT_FOUND), as the platform does.
bool folderExists(const char* fileName)
{
    std::string folder(fileName);
    size_t slash = folder.rfind('/');
    if (slash == std::string::npos)
        return true;
    folder.resize(slash == 0 ? 1 : slash);
    return wb::os::isFolder(folder);
}

// What the system is asked for; false for a request the layer does not take.
bool openRequest(DWORD access, DWORD creation, DWORD flags, wb::os::OpenRequest* request)
{
    using wb::os::Creation;
    request->direction = access == knownAccess     ? wb::os::Direction::ReadWrite
                         : access == GENERIC_WRITE ? wb::os::Direction::Write
                                                   : wb::os::Direction::Read;
    request->writeThrough = (flags & FILE_FLAG_WRITE_THROUGH) != 0;
    // A file made new is its owner's alone.
    request->ownerOnly = creation == CREATE_NEW;
    switch (creation) {
    case CREATE_NEW:
        // Exclusive: never an existing file, nor a link planted in its place.
        request->creation = Creation::New;
        return true;
    case CREATE_ALWAYS:
        request->creation = Creation::Always;
        return true;
    case OPEN_EXISTING:
        request->creation = Creation::Existing;
        return true;
    case OPEN_ALWAYS:
        request->creation = Creation::OpenAlways;
        return true;
    case TRUNCATE_EXISTING:
        request->creation = Creation::Truncate;
        return (access & GENERIC_WRITE) != 0;
    default:
        return false;
    }
}

} // namespace

HANDLE CreateFileA(LPCSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES, DWORD creation,
                   DWORD flagsAndAttributes, HANDLE templateFile)
{
    if (wb::faultInjected("CreateFileA")) {
        SetLastError(ERROR_TOO_MANY_OPEN_FILES);
        return INVALID_HANDLE_VALUE;
    }
    wb::os::OpenRequest request;
    const bool known = openRequest(access, creation, flagsAndAttributes, &request);
    if (!fileName || access == 0 || (access & ~knownAccess) || (shareMode & ~knownSharing) ||
        (flagsAndAttributes & ~knownFlags) || templateFile || !known) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    int fd = wb::os::openOrdinaryFile(fileName, request);
    if (fd < 0) {
        const int error = errno;
        wb::setLastErrorFrom(error, error == ENOENT && !folderExists(fileName) ? ERROR_PATH_NOT_FOUND
                                                                               : wb::win32ErrorFromErrno(error));
        return INVALID_HANDLE_VALUE;
    }
    if (creation == CREATE_NEW)
        wb::createdFile(fileName);
    OpenFile* file = new OpenFile{fd};
    std::lock_guard<std::mutex> hold(handleLock);
    openFiles().insert(file);
    return file;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped)
{
    if (read)
        *read = 0;
    if (wb::faultInjected("ReadFile"))
        return wb::failWith(ERROR_NOT_ENOUGH_MEMORY);
    if (overlapped || (!buffer && toRead > 0))
        return wb::failWith(ERROR_INVALID_PARAMETER);
    int fd = descriptorOf(file);
    if (fd < 0)
        return wb::failWith(ERROR_INVALID_HANDLE);
    size_t done = 0;
    bool ok = wb::os::readFully(fd, buffer, toRead, &done);
    if (read)
        *read = DWORD(done);
    return ok || failTransfer();
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped)
{
    if (written)
        *written = 0;
    if (wb::faultInjected("WriteFile"))
        return wb::failWith(ERROR_DISK_FULL);
    if (overlapped || (!buffer && toWrite > 0))
        return wb::failWith(ERROR_INVALID_PARAMETER);
    int fd = descriptorOf(file);
    if (fd < 0)
        return wb::failWith(ERROR_INVALID_HANDLE);
    size_t done = 0;
    bool ok = wb::os::writeFully(fd, buffer, toWrite, &done);
    if (written)
        *written = DWORD(done);
    return ok || failTransfer();
}

BOOL FlushFileBuffers(HANDLE file)
{
    if (wb::faultInjected("FlushFileBuffers"))
        return wb::failWith(ERROR_DISK_FULL);
    int fd = descriptorOf(file);
    if (fd < 0)
        return wb::failWith(ERROR_INVALID_HANDLE);
    return wb::os::flushFile(fd) || wb::failWithErrno();
}

BOOL CloseHandle(HANDLE object)
{
    // A close that fails (data not written out) still lets go of the handle,
    // as close(2) does; the caller learns that its writes may be lost.
    const bool fails = wb::faultInjected("CloseHandle");
    OpenFile* file = static_cast<OpenFile*>(object);
    {
        std::lock_guard<std::mutex> hold(handleLock);
        if (openFiles().erase(file) == 0)
            return wb::failWith(ERROR_INVALID_HANDLE);
    }
    const bool closed = wb::os::closeFile(file->fd);
    int error = errno;
    delete file;
    if (fails)
        return wb::failWith(ERROR_GEN_FAILURE);
    if (closed)
        return TRUE;
    SetLastError(wb::win32ErrorFromErrno(error));
    return FALSE;
}

BOOL DeleteFileA(LPCSTR fileName)
{
    if (wb::faultInjected("DeleteFileA"))
        return wb::failWith(ERROR_ACCESS_DENIED);
    if (!fileName)
        return wb::failWith(ERROR_INVALID_PARAMETER);
    if (!wb::os::removeFile(fileName))
        return wb::failWithErrno();
    wb::forgetTemporaryFile(fileName);
    return TRUE;
}

DWORD GetFinalPathNameByHandleA(HANDLE file, LPSTR filePath, DWORD size, DWORD flags)
{
    if (wb::faultInjected("GetFinalPathNameByHandleA"))
        return wb::failWith(ERROR_NOT_ENOUGH_MEMORY);
    if (flags != 0 || (!filePath && size > 0))
        return wb::failWith(ERROR_INVALID_PARAMETER);
    const int fd = descriptorOf(file);
    if (fd < 0)
        return wb::failWith(ERROR_INVALID_HANDLE);
    const std::string path = wb::os::pathOfDescriptor(fd);
    if (path.empty())
        return wb::failWithErrno();
    if (path.size() + 1 > size)
        return DWORD(path.size() + 1);
    std::memcpy(filePath, path.c_str(), path.size() + 1);
    return DWORD(path.size());
}
