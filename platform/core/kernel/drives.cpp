// GetDriveTypeA: the drive types as the platform numbers them, for the kinds
// of storage the system tells apart.
#include "faults.h"
#include "os/drives.h"

#include <windows.h>

UINT GetDriveTypeA(LPCSTR rootPathName)
{
    if (wb::faultInjected("GetDriveTypeA"))
        return DRIVE_UNKNOWN;
    switch (wb::os::driveKindOf(rootPathName ? rootPathName : ".")) {
    case wb::os::DriveKind::NoRoot:
        return DRIVE_NO_ROOT_DIR;
    case wb::os::DriveKind::Removable:
        return DRIVE_REMOVABLE;
    case wb::os::DriveKind::Fixed:
        return DRIVE_FIXED;
    case wb::os::DriveKind::Remote:
        return DRIVE_REMOTE;
    case wb::os::DriveKind::CdRom:
        return DRIVE_CDROM;
    case wb::os::DriveKind::RamDisk:
        return DRIVE_RAMDISK;
    }
    return DRIVE_UNKNOWN;
}
