#include "kernel/modules.h"

#include "faults.h"
#include "kernel/data_files.h"
#include "kernel/last_error.h"
#include "os/files.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace wb {
namespace {

// No module of ours comes near this; a bigger file is not one.
constexpr int64_t maxModuleFile = 256 << 20;

// The table entry owns the mapping behind image; copies of the PeImage must not be unmapped
// separately.
struct Module {
    std::string path;
    PeImage image;
    int references;
};

// Guards the table and the reference counts. It is not recursive, so alreadyLoaded leaves the
// locking to its caller.
std::mutex tableLock;

std::map<HMODULE, Module>& loadedModules()
{
    static std::map<HMODULE, Module> table;
    return table;
}

const char* fileNameOf(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Module names are compared as the platform does, without regard to case.
bool sameName(const char* one, const char* other)
{
    for (; *one && *other; ++one, ++other) {
        if (std::tolower(static_cast<unsigned char>(*one)) != std::tolower(static_cast<unsigned char>(*other)))
            return false;
    }
    return *one == *other;
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>* bytes)
{
    int fd = os::openOrdinaryFile(path.c_str(), os::OpenRequest{});
    if (fd < 0)
        return failWithErrno();
    const int64_t size = os::fileSize(fd);
    bool usable = size >= 0 && size <= maxModuleFile;
    if (usable) {
        bytes->resize(size_t(size));
        size_t done = 0;
        usable = os::readFully(fd, bytes->data(), bytes->size(), &done) && done == bytes->size();
    }
    os::closeFile(fd);
    return usable || failWith(ERROR_BAD_EXE_FORMAT);
}

// A match takes a new reference, so each hit needs its own FreeLibrary. Call with tableLock held.
HMODULE alreadyLoaded(const std::string& path)
{
    for (auto& [handle, module] : loadedModules()) {
        if (module.path == path) {
            ++module.references;
            return handle;
        }
    }
    return nullptr;
}

} // namespace

std::string locateModule(const char* name)
{
    if (std::strchr(name, '/'))
        return isOrdinaryFile(name) ? std::string(name) : std::string();
    return findDataFile(name);
}

// The pointer leads into the table entry and is good until the last reference is freed; loading
// other modules does not move it, as std::map nodes stay put.
const PeImage* moduleResources(HMODULE module)
{
    if (!module || module == executableModule())
        return &executableResources();
    std::lock_guard<std::mutex> hold(tableLock);
    auto it = loadedModules().find(module);
    return it == loadedModules().end() ? nullptr : &it->second.image;
}

} // namespace wb

HMODULE LoadLibraryA(LPCSTR fileName)
{
    if (wb::faultInjected("LoadLibraryA")) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string found = wb::locateModule(fileName);
    const std::string resolved = found.empty() ? found : wb::os::resolvedPath(found);
    if (resolved.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    std::lock_guard<std::mutex> hold(wb::tableLock);
    if (HMODULE module = wb::alreadyLoaded(resolved))
        return module;
    std::vector<uint8_t> bytes;
    wb::PeImage image;
    if (!wb::readWholeFile(resolved, &bytes) || !wb::mapPeImage(bytes.data(), bytes.size(), &image))
        return nullptr;
    HMODULE module = reinterpret_cast<HMODULE>(image.base);
    wb::loadedModules()[module] = wb::Module{resolved, image, 1};
    return module;
}

BOOL FreeLibrary(HMODULE module)
{
    if (wb::faultInjected("FreeLibrary"))
        return wb::failWith(ERROR_NOT_ENOUGH_MEMORY);
    if (module && module == wb::executableModule())
        return TRUE;
    std::lock_guard<std::mutex> hold(wb::tableLock);
    auto& table = wb::loadedModules();
    auto it = table.find(module);
    if (it == table.end())
        return wb::failWith(ERROR_MOD_NOT_FOUND); // Windows' loader knows no such module
    if (--it->second.references == 0) {
        wb::unmapPeImage(&it->second.image);
        table.erase(it);
    }
    return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR moduleName)
{
    if (wb::faultInjected("GetModuleHandleA")) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    if (!moduleName)
        return wb::executableModule();
    std::lock_guard<std::mutex> hold(wb::tableLock);
    for (auto& [handle, module] : wb::loadedModules()) {
        if (wb::sameName(wb::fileNameOf(module.path.c_str()), wb::fileNameOf(moduleName)))
            return handle;
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size)
{
    if (wb::faultInjected("GetModuleFileNameA"))
        return wb::failWith(ERROR_NOT_ENOUGH_MEMORY);
    std::string path;
    if (!module || module == wb::executableModule()) {
        path = wb::executablePath();
    } else {
        std::lock_guard<std::mutex> hold(wb::tableLock);
        auto it = wb::loadedModules().find(module);
        if (it != wb::loadedModules().end())
            path = it->second.path;
    }
    if (path.empty())
        return wb::failWith(ERROR_MOD_NOT_FOUND);
    if (!fileName || size == 0)
        return wb::failWith(ERROR_INSUFFICIENT_BUFFER);
    // A short buffer gets as much as fits, terminated, and reports its size.
    size_t copied = path.size() < size ? path.size() : size - 1;
    std::memcpy(fileName, path.data(), copied);
    fileName[copied] = '\0';
    // A 10-character path returns 10 both for size 10 (9 characters copied) and for size 11 (all
    // copied); only the last error tells them apart.
    if (copied < path.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    return DWORD(copied);
}
