/*
 * Combines the file system's magic number from statfs, the mount type in /proc/self/mountinfo and
 * the removable flag under /sys into one drive kind. driveKindOf gathers the three and passes them
 * to classifyDrive, which reads nothing itself. The mount type is looked up only for FUSE, whose
 * single magic number covers local and network file systems alike. A lookup that finds nothing
 * counts as local and not removable, so the answer then falls back to Fixed.
 */
#include "os/posix/drives.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

// A small system file, read whole through a close-on-exec descriptor.
std::string readSystemFile(const std::string& path)
{
    std::string text;
    FILE* file = std::fopen(path.c_str(), "re");
    if (!file)
        return text;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, got);
    std::fclose(file);
    return text;
}

// The mount's own type for a FUSE file system, from the line of
// /proc/self/mountinfo whose device numbers are the path's.
std::string fuseMountType(dev_t device)
{
    std::istringstream mounts(readSystemFile("/proc/self/mountinfo"));
    char wanted[32];
    std::snprintf(wanted, sizeof wanted, "%u:%u", major(device), minor(device));
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string id, parent, numbers;
        fields >> id >> parent >> numbers;
        // The count of optional fields before " - " varies, so the type is found from the
        // separator. In "41 29 0:52 / /far rw shared:5 - fuse.sshfs far rw" the numbers are 0:52
        // and the type is fuse.sshfs.
        size_t separator = line.find(" - ");
        if (numbers == wanted && separator != std::string::npos) {
            std::istringstream rest(line.substr(separator + 3));
            std::string type;
            rest >> type;
            return type;
        }
    }
    return std::string();
}

// A partition says nothing of itself; the disk it is part of does.
bool isRemovableBlockDevice(dev_t device)
{
    char folder[64];
    std::snprintf(folder, sizeof folder, "/sys/dev/block/%u:%u", major(device), minor(device));
    // The folder is a link into the device tree, so ".." leads from a partition to its disk. A
    // device number without a block device has neither file and ends as not removable.
    for (const char* file : {"/removable", "/../removable"}) {
        std::istringstream flag(readSystemFile(std::string(folder) + file));
        int removable = 0;
        if (flag >> removable)
            return removable == 1;
    }
    return false;
}

bool isRemoteFuse(const std::string& type)
{
    static const char* const remote[] = {"fuse.sshfs",     "fuse.curlftpfs", "fuse.s3fs",   "fuse.rclone",
                                         "fuse.glusterfs", "fuse.ceph-fuse", "fuse.gcsfuse"};
    for (const char* name : remote) {
        if (type == name)
            return true;
    }
    return false;
}

} // namespace

namespace wb::os {

DriveKind classifyDrive(long fileSystemMagic, const std::string& fuseType, bool removable)
{
    // A magic number with its top bit set, such as CIFS's 0xFF534D42, may arrive sign-extended;
    // the low 32 bits match the label either way.
    switch (static_cast<unsigned long>(fileSystemMagic) & 0xFFFFFFFFu) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
    case AFS_SUPER_MAGIC:
    case AFS_FS_MAGIC:
    case CEPH_SUPER_MAGIC:
    case CODA_SUPER_MAGIC:
    case NCP_SUPER_MAGIC:
    case V9FS_MAGIC:
        return DriveKind::Remote;
    case ISOFS_SUPER_MAGIC:
    case UDF_SUPER_MAGIC:
        return DriveKind::CdRom;
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
        return DriveKind::RamDisk;
    case FUSE_SUPER_MAGIC:
        if (isRemoteFuse(fuseType))
            return DriveKind::Remote;
        // Other FUSE mounts are judged by their device, so a USB stick mounted through FUSE can
        // still be Removable.
        break;
    default:
        break;
    }
    return removable ? DriveKind::Removable : DriveKind::Fixed;
}

DriveKind driveKindOf(const char* path)
{
    struct statfs fileSystem;
    struct stat info;
    if (statfs(path, &fileSystem) != 0 || stat(path, &info) != 0)
        return DriveKind::NoRoot;
    std::string fuseType =
        static_cast<unsigned long>(fileSystem.f_type) == FUSE_SUPER_MAGIC ? fuseMountType(info.st_dev) : "";
    return classifyDrive(long(fileSystem.f_type), fuseType, isRemovableBlockDevice(info.st_dev));
}

} // namespace wb::os
