// Drive types from the file system that holds a path.
#include "os/posix/drives.h"

#include <gtest/gtest.h>
#include <linux/magic.h>
#include <windows.h>

#include <filesystem>

// Asks the real system, so it presumes a Linux machine with its root on a fixed disk and a memory
// file system at /dev/shm.
TEST(Drives, PathsOnThisMachine)
{
    EXPECT_EQ(GetDriveTypeA("/"), UINT(DRIVE_FIXED));
    EXPECT_EQ(GetDriveTypeA("/dev/shm"), UINT(DRIVE_RAMDISK));
    // A closing slash makes no difference to the answer.
    EXPECT_EQ(GetDriveTypeA("/dev/shm/"), UINT(DRIVE_RAMDISK));
    EXPECT_EQ(GetDriveTypeA("/nonexistent-folder-of-woolblast"), UINT(DRIVE_NO_ROOT_DIR));
    std::string program = std::filesystem::canonical("/proc/self/exe").string();
    // The text before the last slash is the program's folder. The two answers are compared with
    // each other and not with a set type, since the build may lie on any kind of drive.
    EXPECT_EQ(GetDriveTypeA(program.c_str()), GetDriveTypeA(program.substr(0, program.rfind('/')).c_str()))
        << "a file answers for its folder";
}

// Hands the file system's facts straight to classifyDrive, so no network share or disc has to be
// mounted.
TEST(Drives, FileSystemKinds)
{
    struct Case {
        long magic;
        const char* fuseType;
        bool removable;
        wb::os::DriveKind expected;
    };
    // For FUSE the type's name matters: sshfs is remote, while ntfs-3g is settled by the removable
    // flag, as ext4 is. Discs stay CdRom although they are removable too, so the kind of file
    // system outranks the flag.
    const Case cases[] = {
        {NFS_SUPER_MAGIC, "", false, wb::os::DriveKind::Remote},
        {long(CIFS_SUPER_MAGIC), "", false, wb::os::DriveKind::Remote},
        {long(SMB2_SUPER_MAGIC), "", false, wb::os::DriveKind::Remote},
        {SMB_SUPER_MAGIC, "", false, wb::os::DriveKind::Remote},
        {FUSE_SUPER_MAGIC, "fuse.sshfs", false, wb::os::DriveKind::Remote},
        {FUSE_SUPER_MAGIC, "fuse.ntfs-3g", true, wb::os::DriveKind::Removable},
        {FUSE_SUPER_MAGIC, "fuse.ntfs-3g", false, wb::os::DriveKind::Fixed},
        {ISOFS_SUPER_MAGIC, "", true, wb::os::DriveKind::CdRom},
        {UDF_SUPER_MAGIC, "", true, wb::os::DriveKind::CdRom},
        {TMPFS_MAGIC, "", false, wb::os::DriveKind::RamDisk},
        {long(RAMFS_MAGIC), "", false, wb::os::DriveKind::RamDisk},
        {EXT4_SUPER_MAGIC, "", true, wb::os::DriveKind::Removable},
        {EXT4_SUPER_MAGIC, "", false, wb::os::DriveKind::Fixed},
        {long(BTRFS_SUPER_MAGIC), "", false, wb::os::DriveKind::Fixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magic);
        EXPECT_EQ(wb::os::classifyDrive(c.magic, c.fuseType, c.removable), c.expected);
    }
}
