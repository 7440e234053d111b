// What kind of drive holds a path, from its file system's type.
#pragma once

#include <windows.h>

#include <string>

namespace wb {

// The drive type for a file system of this statfs magic; `fuseType` is the
// mount's type ("fuse.sshfs") when the magic is FUSE's, and `removable` what
// the block device behind it says of itself.
UINT classifyDrive(long fileSystemMagic, const std::string& fuseType, bool removable);

} // namespace wb
