// What is at a name, and renaming over one.
#include "faults.h"
#include "kernel/last_error.h"
#include "os/files.h"

#include <string>

namespace {

// The result is opened as a folder, so a bare name has to give "." rather than an empty path, and
// "/x" gives "/".
std::string folderOf(const char* path)
{
    const std::string name = path;
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string(".") : name.substr(0, slash == 0 ? 1 : slash);
}

// A pipe, a socket or a device is none of Windows' files: a device, so that
// no one takes it for one.
DWORD attributesOf(const wb::os::NameInfo& name)
{
    if (name.folder)
        return FILE_ATTRIBUTE_DIRECTORY;
    return name.ordinaryFile ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_DEVICE;
}

} // namespace

DWORD GetFileAttributesA(LPCSTR fileName)
{
    if (wb::faultInjected("GetFileAttributesA")) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_FILE_ATTRIBUTES;
    }
    const wb::os::NameInfo name = fileName ? wb::os::lookAt(fileName) : wb::os::NameInfo{};
    if (!name.exists) {
        fileName ? wb::failWithErrno() : wb::failWith(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (name.link)
        return name.brokenLink ? FILE_ATTRIBUTE_REPARSE_POINT
                               : FILE_ATTRIBUTE_REPARSE_POINT | (attributesOf(name) & ~FILE_ATTRIBUTE_NORMAL);
    return attributesOf(name);
}

BOOL MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags)
{
    if (wb::faultInjected("MoveFileExA"))
        return wb::failWith(ERROR_ACCESS_DENIED);
    if (!existingFileName || !newFileName || (flags & ~(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)))
        return wb::failWith(ERROR_INVALID_PARAMETER);
    const wb::os::NameInfo target = wb::os::lookAt(newFileName);
    if (target.exists) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING))
            return wb::failWith(ERROR_ALREADY_EXISTS);
        if (!target.ordinaryFile && !target.link)
            return wb::failWith(ERROR_ACCESS_DENIED);
    }
    // The rename itself is on the disk once its folder is.
    if (!wb::os::renameFile(existingFileName, newFileName))
        return wb::failWithErrno();
    if ((flags & MOVEFILE_WRITE_THROUGH) && !wb::os::syncFolder(folderOf(newFileName)))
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
    const wb::os::NameInfo replaced = wb::os::lookAt(replacedFileName);
    if (!replaced.exists)
        return wb::failWithErrno();
    if (replaced.link || !replaced.ordinaryFile)
        return wb::failWith(ERROR_ACCESS_DENIED);
    // Who may read and write it stays as it was; the owner may change it.
    if (!wb::os::copyPermissions(replacedFileName, replacementFileName) ||
        !wb::os::renameFile(replacementFileName, replacedFileName) ||
        !wb::os::syncFolder(folderOf(replacedFileName)))
        return wb::failWithErrno();
    return TRUE;
}
