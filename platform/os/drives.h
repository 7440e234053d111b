// The OS port's drives: what kind of storage holds a path.
#pragma once

namespace wb::os {

enum class DriveKind { NoRoot, Removable, Fixed, Remote, CdRom, RamDisk };

// NoRoot when nothing is at the path.
DriveKind driveKindOf(const char* path);

} // namespace wb::os
