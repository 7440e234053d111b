// FindFirstFileA and friends: the names of one folder that match a pattern,
// taken all at once, so that deleting found files on the way is safe. A
// search handle is a record of ours, like a file's.
#include "faults.h"
#include "kernel/last_error.h"
#include "os/files.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// One open search: its matches are gathered up front, and next is the index of the first name not
// yet tried.
struct Search {
    std::string folder;
    std::vector<std::string> names;
    size_t next = 0;
};

std::mutex searchLock;

// Its users hold searchLock. The set doesn't own the records, so FindClose deletes them itself.
std::unordered_set<Search*>& searches()
{
    static std::unordered_set<Search*> live;
    return live;
}

// The handle is compared as a bare pointer and not followed, so one that isn't in the set gives
// null.
Search* liveSearch(HANDLE handle)
{
    std::lock_guard<std::mutex> hold(searchLock);
    auto it = searches().find(static_cast<Search*>(handle));
    return it == searches().end() ? nullptr : *it;
}

// "*" any characters, "?" one; letters of either case alike, as on Windows.
bool matches(const char* pattern, const char* name)
{
    if (*pattern == '\0')
        return *name == '\0';
    // The star first stands for nothing, then takes one character and is tried again: "*.sav" on
    // "a.sav" fails at the dot, takes the a, then matches the rest.
    if (*pattern == '*')
        return matches(pattern + 1, name) || (*name != '\0' && matches(pattern, name + 1));
    if (*name == '\0')
        return false;
    // The name's end is ruled out above, so "?" needs a real character. The casts are there
    // because tolower is undefined for most negative values.
    const bool same = *pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                                             std::tolower(static_cast<unsigned char>(*name));
    return same && matches(pattern + 1, name + 1);
}

FILETIME fileTime(int64_t seconds, int32_t nanoseconds)
{
    constexpr int64_t epochDifference = 11644473600;
    // FILETIME counts 100-nanosecond ticks from 1601, so 0 seconds and 250 nanoseconds after 1970
    // become 116444736000000002 ticks.
    const uint64_t ticks = uint64_t(seconds + epochDifference) * 10000000u + uint64_t(nanoseconds) / 100u;
    return FILETIME{DWORD(ticks), DWORD(ticks >> 32)};
}

// The record of one name; false when it went away since the folder was read.
bool describe(const Search& search, const std::string& name, LPWIN32_FIND_DATAA data)
{
    const std::string path = search.folder + "/" + name;
    wb::os::NameFacts facts;
    if (!wb::os::factsOf(path.c_str(), &facts))
        return false;
    *data = WIN32_FIND_DATAA{};
    data->dwFileAttributes = GetFileAttributesA(path.c_str());
    data->ftCreationTime = data->ftLastAccessTime = data->ftLastWriteTime =
        fileTime(facts.changedSeconds, facts.changedNanoseconds);
    data->nFileSizeHigh = DWORD(uint64_t(facts.size) >> 32);
    data->nFileSizeLow = DWORD(facts.size);
    std::memcpy(data->cFileName, name.c_str(), name.size() + 1);
    return true;
}

BOOL nextFound(Search* search, LPWIN32_FIND_DATAA data)
{
    while (search->next < search->names.size()) {
        // The index moves on before the look, so a name that has gone is skipped, not tried again.
        if (describe(*search, search->names[search->next++], data))
            return TRUE;
    }
    return wb::failWith(ERROR_NO_MORE_FILES);
}

} // namespace

HANDLE FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData)
{
    if (wb::faultInjected("FindFirstFileA")) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
    if (!fileName || !findData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::string whole = fileName;
    const size_t slash = whole.rfind('/');
    const std::string pattern = slash == std::string::npos ? whole : whole.substr(slash + 1);
    auto* search = new Search;
    search->folder = slash == std::string::npos ? "." : slash == 0 ? "/" : whole.substr(0, slash);
    std::vector<std::string> names;
    if (!wb::os::folderNames(search->folder, &names)) {
        // Saved before the delete, which may change errno.
        const int error = errno;
        delete search;
        wb::setLastErrorFrom(error, error == ENOENT ? ERROR_PATH_NOT_FOUND : wb::win32ErrorFromErrno(error));
        return INVALID_HANDLE_VALUE;
    }
    for (const std::string& name : names) {
        // A longer name would not fit cFileName with its terminating null, which describe copies
        // without checking.
        if (matches(pattern.c_str(), name.c_str()) && name.size() < MAX_PATH)
            search->names.push_back(name);
    }
    // The first match is handed out here, before the handle exists. The error nextFound sets is
    // replaced below, since nothing was found at all.
    if (!nextFound(search, findData)) {
        delete search;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::lock_guard<std::mutex> hold(searchLock);
    searches().insert(search);
    return search;
}

BOOL FindNextFileA(HANDLE findFile, LPWIN32_FIND_DATAA findData)
{
    Search* search = liveSearch(findFile);
    if (!search)
        return wb::failWith(ERROR_INVALID_HANDLE);
    if (!findData)
        return wb::failWith(ERROR_INVALID_PARAMETER);
    return nextFound(search, findData);
}

BOOL FindClose(HANDLE findFile)
{
    std::lock_guard<std::mutex> hold(searchLock);
    auto it = searches().find(static_cast<Search*>(findFile));
    if (it == searches().end())
        return wb::failWith(ERROR_INVALID_HANDLE);
    // Freed and erased under one hold of the lock, so no other thread finds a freed record in the
    // set.
    delete *it;
    searches().erase(it);
    return TRUE;
}
