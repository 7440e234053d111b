// The temporary files the layer has made for the game, remembered until
// deleted, for the ways out that skip the game's own shut-down: each name
// GetTempFileNameA picks, and a name it only forms (a number given) once
// CreateFileA has made that file new.
#pragma once

namespace wb {

// CreateFileA made a new file at `path`.
void createdFile(const char* path);
// Forgets a remembered name; DeleteFileA calls it once the file is gone.
void forgetTemporaryFile(const char* path);
// Deletes every remembered file that is still there, and forgets them.
void removeTemporaryFiles();

} // namespace wb
