// The temporary folder and names in it. A name picked here is created
// exclusively (never through a link planted in a shared folder), and only
// its owner may read or write it; it is remembered until deleted.
#include "kernel/temp_files.h"

#include "faults.h"
#include "kernel/last_error.h"
#include "os/files.h"
#include "os/process.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Made {
    std::mutex lock;
    std::vector<std::string> names;
    // The last name formed for a number given, made only by whoever
    // creates the file next.
    std::string formed;
};

Made& made()
{
    static Made files;
    return files;
}

// A library that calls exit() still takes the files along. The list is
// made first, so that it outlives the handler.
void remember(const std::string& name)
{
    Made& files = made();
    [[maybe_unused]] static const bool removedAtExit = std::atexit(wb::removeTemporaryFiles) == 0;
    std::lock_guard guard(files.lock);
    files.names.push_back(name);
}

std::string temporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    std::string path = folder && *folder ? folder : "/tmp";
    if (path.back() != '/')
        path += '/';
    return path;
}

// "<folder>/<prefix, 3 at most><4 hex digits>.TMP"
std::string temporaryName(const char* folder, const char* prefix, unsigned number)
{
    std::string name = folder;
    if (!name.empty() && name.back() != '/')
        name += '/';
    name.append(prefix ? prefix : "", prefix ? strnlen(prefix, 3) : 0);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", number & 0xFFFF);
    return name + digits + ".TMP";
}

// Where the search for a free number starts; any start is safe, a varied one
// just finds a free name sooner.
unsigned firstNumber()
{
    static std::atomic<unsigned> calls;
    return wb::os::processId() * 2654435761u ^ unsigned(std::time(nullptr)) ^ (++calls * 40503u);
}

} // namespace

DWORD GetTempPathA(DWORD size, LPSTR buffer)
{
    if (wb::faultInjected("GetTempPathA"))
        return wb::failWith(ERROR_NOT_ENOUGH_MEMORY);
    std::string folder = temporaryFolder();
    // Too small a buffer gets nothing, and the size it needs.
    if (!buffer || folder.size() + 1 > size)
        return DWORD(folder.size() + 1);
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return DWORD(folder.size());
}

UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefix, UINT unique, LPSTR tempFileName)
{
    if (wb::faultInjected("GetTempFileNameA"))
        return wb::failWith(ERROR_NOT_ENOUGH_MEMORY);
    if (!pathName || !tempFileName)
        return wb::failWith(ERROR_INVALID_PARAMETER);
    if (std::strlen(pathName) > MAX_PATH - 14)
        return wb::failWith(ERROR_BUFFER_OVERFLOW);
    if (unique != 0) {
        std::string name = temporaryName(pathName, prefix, unique);
        std::memcpy(tempFileName, name.c_str(), name.size() + 1);
        std::lock_guard guard(made().lock);
        made().formed = std::move(name);
        return unique;
    }
    unsigned start = firstNumber();
    for (unsigned step = 0; step < 0x10000; ++step) {
        unsigned number = (start + step) & 0xFFFF;
        if (number == 0)
            continue;
        std::string name = temporaryName(pathName, prefix, number);
        wb::os::OpenRequest request;
        request.direction = wb::os::Direction::Write;
        request.creation = wb::os::Creation::New;
        request.ownerOnly = true;
        int fd = wb::os::openOrdinaryFile(name.c_str(), request);
        if (fd >= 0) {
            wb::os::closeFile(fd);
            remember(name);
            std::memcpy(tempFileName, name.c_str(), name.size() + 1);
            return number;
        }
        if (errno != EEXIST) {
            const int error = errno;
            // A folder that is not there, or is no folder, is named as Windows names it.
            const bool noFolder = error == ENOENT || error == ENOTDIR;
            wb::setLastErrorFrom(error, noFolder ? ERROR_DIRECTORY : wb::win32ErrorFromErrno(error));
            return 0;
        }
    }
    return wb::failWith(ERROR_FILE_EXISTS);
}

namespace wb {

void createdFile(const char* path)
{
    {
        std::lock_guard guard(made().lock);
        if (made().formed.empty() || made().formed != path)
            return;
        made().formed.clear();
    }
    remember(path);
}

void forgetTemporaryFile(const char* path)
{
    std::lock_guard guard(made().lock);
    std::erase(made().names, path);
}

void removeTemporaryFiles()
{
    std::lock_guard guard(made().lock);
    for (const std::string& name : made().names)
        wb::os::removeFile(name.c_str());
    made().names.clear();
}

} // namespace wb
