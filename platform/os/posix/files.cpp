#include "os/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace wb::os {

bool isOrdinaryFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool folderNames(const std::string& folder, std::vector<std::string>* names)
{
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return false;
    names->clear();
    errno = 0;
    while (const dirent* entry = readdir(listing))
        names->push_back(entry->d_name);
    const int error = errno;
    closedir(listing);
    errno = error;
    return error == 0;
}

std::string pathOfDescriptor(int fd)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink(link.c_str(), path.data(), path.size());
        if (length < 0)
            return std::string();
        if (static_cast<size_t>(length) < path.size()) {
            path.resize(static_cast<size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace wb::os
