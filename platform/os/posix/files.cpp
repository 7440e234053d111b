#include "os/files.h"

#include <sys/stat.h>

namespace wb::os {

bool isOrdinaryFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace wb::os
