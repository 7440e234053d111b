// What kind of drive holds a path, from its file system's type.
#pragma once

#include "os/drives.h"

#include <string>

namespace wb::os {

// The drive kind for a file system of this statfs magic; `fuseType` is the
// mount's type ("fuse.sshfs") when the magic is FUSE's, and `removable` what
// the block device behind it says of itself.
DriveKind classifyDrive(long fileSystemMagic, const std::string& fuseType, bool removable);

} // namespace wb::os
