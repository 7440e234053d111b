// What CreateFileA and the old 16-bit calls share: opening only ordinary
// files, and reading or writing whole requests through interruptions.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace wb {

// open(2) that refuses directories, pipes and devices (errno EISDIR or
// EACCES) without blocking on them; the descriptor is close-on-exec.
int openRegularFile(const char* path, int flags, mode_t mode);

// Reads until `size` bytes or the end of the file; false on an error, with
// what was read before it in `done`.
bool readFully(int fd, void* buffer, size_t size, size_t* done);
bool writeFully(int fd, const void* buffer, size_t size, size_t* done);

} // namespace wb
