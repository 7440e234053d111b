// What is at a name, and renaming over one.
#include "faults.h"
#include "kernel/last_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

std::string folderOf(const char* path)
{
    const std::string name = path;
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string(".") : name.substr(0, slash == 0 ? 1 : slash);
}

// The rename itself is on the disk once its folder is.
bool syncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

// A pipe, a socket or a device is none of Windows' files: a device, so that
// no one takes it for one.
DWORD attributesOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    return S_ISREG(mode) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_DEVICE;
}

} // namespace

DWORD GetFileAttributesA(LPCSTR fileName)
{
    if (wb::faultInjected("GetFileAttributesA")) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat info;
    if (!fileName || lstat(fileName, &info) != 0) {
        fileName ? wb::failWithErrno() : wb::failWith(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISLNK(info.st_mode)) {
        struct stat target;
        if (stat(fileName, &target) != 0)
            return FILE_ATTRIBUTE_REPARSE_POINT;
        return FILE_ATTRIBUTE_REPARSE_POINT | (attributesOf(target.st_mode) & ~FILE_ATTRIBUTE_NORMAL);
    }
    return attributesOf(info.st_mode);
}

BOOL MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags)
{
    if (wb::faultInjected("MoveFileExA"))
        return wb::failWith(ERROR_ACCESS_DENIED);
    if (!existingFileName || !newFileName || (flags & ~(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)))
        return wb::failWith(ERROR_INVALID_PARAMETER);
    struct stat target;
    if (lstat(newFileName, &target) == 0) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING))
            return wb::failWith(ERROR_ALREADY_EXISTS);
        if (!S_ISREG(target.st_mode) && !S_ISLNK(target.st_mode))
            return wb::failWith(ERROR_ACCESS_DENIED);
    }
    if (rename(existingFileName, newFileName) != 0)
        return wb::failWithErrno();
    if ((flags & MOVEFILE_WRITE_THROUGH) && !syncFolder(folderOf(newFileName)))
        return wb::failWithErrno();
    return TRUE;
}

BOOL ReplaceFileA(LPCSTR replacedFileName, LPCSTR replacementFileName, LPCSTR backupFileName, DWORD replaceFlags,
                  LPVOID exclude, LPVOID reserved)
{
    if (wb::faultInjected("ReplaceFileA"))
        return wb::failWith(ERROR_ACCESS_DENIED);
    if (!replacedFileName || !replacementFileName || backupFileName || replaceFlags || exclude || reserved)
        return wb::failWith(ERROR_INVALID_PARAMETER);
    struct stat replaced;
    if (lstat(replacedFileName, &replaced) != 0)
        return wb::failWithErrno();
    if (!S_ISREG(replaced.st_mode))
        return wb::failWith(ERROR_ACCESS_DENIED);
    // Who may read and write it stays as it was; the owner may change it.
    if (chmod(replacementFileName, replaced.st_mode & 0777) != 0 || rename(replacementFileName, replacedFileName) != 0)
        return wb::failWithErrno();
    if (!syncFolder(folderOf(replacedFileName)))
        return wb::failWithErrno();
    return TRUE;
}
