// The page's files are all in the program's memory: a RAM disk.
#include "os/drives.h"

#include "os/files.h"

namespace wb::os {

DriveKind driveKindOf(const char* path)
{
    return lookAt(path).exists ? DriveKind::RamDisk : DriveKind::NoRoot;
}

} // namespace wb::os
