// Drive types from the file system that holds a path.
#include "kernel/drives.h"

#include <gtest/gtest.h>
#include <linux/magic.h>
#include <windows.h>

#include <filesystem>

// Asks about the real machine, so it needs a root on a fixed disk and a RAM file system at
// /dev/shm.
TEST(Drives, PathsOnThisMachine)
{
    EXPECT_EQ(GetDriveTypeA("/"), UINT(DRIVE_FIXED));
    EXPECT_EQ(GetDriveTypeA("/dev/shm"), UINT(DRIVE_RAMDISK));
    EXPECT_EQ(GetDriveTypeA("/dev/shm/"), UINT(DRIVE_RAMDISK));
    EXPECT_EQ(GetDriveTypeA("/nonexistent-folder-of-woolblast"), UINT(DRIVE_NO_ROOT_DIR));
    // Resolves the link to the real path of the running program, a file certain to exist.
    // Comparing it with its folder avoids assuming what kind of drive the build lives on.
    std::string program = std::filesystem::canonical("/proc/self/exe").string();
    EXPECT_EQ(GetDriveTypeA(program.c_str()), GetDriveTypeA(program.substr(0, program.rfind('/')).c_str()))
        << "a file answers for its folder";
}

TEST(Drives, FileSystemKinds)
{
    // fuseType matters for the FUSE rows, where one magic number covers both network and local
    // file systems; elsewhere it is empty.
    struct Case {
        long magic;
        const char* fuseType;
        bool removable;
        UINT expected;
    };
    // Rows that differ only in removable show when that flag decides. The disc formats are marked
    // removable yet stay DRIVE_CDROM, so the kind of file system comes first.
    const Case cases[] = {
        {NFS_SUPER_MAGIC, "", false, DRIVE_REMOTE},
        {long(CIFS_SUPER_MAGIC), "", false, DRIVE_REMOTE},
        {long(SMB2_SUPER_MAGIC), "", false, DRIVE_REMOTE},
        {SMB_SUPER_MAGIC, "", false, DRIVE_REMOTE},
        {FUSE_SUPER_MAGIC, "fuse.sshfs", false, DRIVE_REMOTE},
        {FUSE_SUPER_MAGIC, "fuse.ntfs-3g", true, DRIVE_REMOVABLE},
        {FUSE_SUPER_MAGIC, "fuse.ntfs-3g", false, DRIVE_FIXED},
        {ISOFS_SUPER_MAGIC, "", true, DRIVE_CDROM},
        {UDF_SUPER_MAGIC, "", true, DRIVE_CDROM},
        {TMPFS_MAGIC, "", false, DRIVE_RAMDISK},
        {long(RAMFS_MAGIC), "", false, DRIVE_RAMDISK},
        {EXT4_SUPER_MAGIC, "", true, DRIVE_REMOVABLE},
        {EXT4_SUPER_MAGIC, "", false, DRIVE_FIXED},
        {long(BTRFS_SUPER_MAGIC), "", false, DRIVE_FIXED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magic);
        // Takes plain values, so no such file system has to be mounted.
        EXPECT_EQ(wb::classifyDrive(c.magic, c.fuseType, c.removable), c.expected);
    }
}
