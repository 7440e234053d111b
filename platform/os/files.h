// The OS port's files, names and folders. A call that fails leaves the
// system's error number in errno (<cerrno>'s names), which the Windows rules
// turn into theirs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace wb::os {

enum class Direction { Read, Write, ReadWrite };

enum class Creation {
    Existing,   // the file must be there
    New,        // it must not be, not even as a link planted in its place
    Always,     // made when missing, emptied when there
    OpenAlways, // made when missing
    Truncate,   // it must be there, and is emptied
};

struct OpenRequest {
    Direction direction = Direction::Read;
    Creation creation = Creation::Existing;
    // Every write is on the disk before it returns.
    bool writeThrough = false;
    // A file made by this open is its owner's alone.
    bool ownerOnly = false;
};

// Opens an ordinary file, refusing folders (EISDIR), pipes and devices
// (EACCES) without blocking on them; programs started later do not inherit
// the descriptor. -1 on failure.
int openOrdinaryFile(const char* path, const OpenRequest& request);

// Reads until `size` bytes or the end of the file; false on an error, with
// what was read before it in `done`. Interruptions are not errors.
bool readFully(int fd, void* buffer, size_t size, size_t* done);
bool writeFully(int fd, const void* buffer, size_t size, size_t* done);
bool flushFile(int fd);
// Lets go of the descriptor even when it fails (the data may be lost).
bool closeFile(int fd);
// The size of an open file; -1 on failure.
int64_t fileSize(int fd);

// A C stream for reading an open descriptor, which it then owns; null on
// failure.
FILE* streamOf(int fd);
// Past 2 GB too; `origin` is SEEK_SET, SEEK_CUR or SEEK_END.
bool seekStream(FILE* stream, int64_t offset, int origin);
int64_t streamPosition(FILE* stream);

// What is at a name, the name itself not followed when it is a link.
struct NameInfo {
    bool exists = false;
    bool link = false;
    // A link to nothing.
    bool brokenLink = false;
    // What is there; for a link, what it leads to.
    bool ordinaryFile = false;
    bool folder = false;
};
NameInfo lookAt(const char* path);

// Followed through links: an ordinary file, not a folder, pipe or device.
bool isOrdinaryFile(const std::string& path);
// Followed through links; errno ENOTDIR when it is something else.
bool isFolder(const std::string& path);
// Readable by this process (followed through links).
bool isReadable(const std::string& path);
// An ordinary file this process may run.
bool isRunnable(const std::string& path);
// The absolute path with every link and ".." resolved; empty on failure.
std::string resolvedPath(const std::string& path);

bool removeFile(const char* path);
// Replaces whatever ordinary file or link is at `to`.
bool renameFile(const char* from, const char* to);
// A rename in `folder` is on the disk once this returns true.
bool syncFolder(const std::string& folder);
// A folder only its owner may enter; errno EEXIST when something is there.
bool makeFolder(const std::string& path);

// Gives `to` the read, write and run permissions of `from`.
bool copyPermissions(const char* from, const char* to);
// The size and the time of the last change of what is at a name (a link
// itself, not followed), the time in seconds and nanoseconds since 1970.
struct NameFacts {
    int64_t size = 0;
    int64_t changedSeconds = 0;
    int32_t changedNanoseconds = 0;
};
bool factsOf(const char* path, NameFacts* facts);

// The names in a folder, "." and ".." included; false with errno set when
// it cannot be read.
bool folderNames(const std::string& folder, std::vector<std::string>* names);

// The path of the file an open descriptor is on, links followed; empty with
// errno set when the system cannot tell.
std::string pathOfDescriptor(int fd);

} // namespace wb::os
