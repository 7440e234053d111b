// A folder's entries on the disk: fsync of the folder itself.
#include "os/files.h"

#include <fcntl.h>
#include <unistd.h>

namespace wb::os {

bool syncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

} // namespace wb::os
