/*
 * Builds the folder list afresh for each lookup and returns the first ordinary file of the name. A
 * folder given by setDataFolder comes first, then the executable's own and one relative to it, and
 * the built-in folder last.
 */
#include "kernel/data_folders.h"

#include "kernel/modules.h"

#include <sys/stat.h>

#ifndef WB_DATA_DIR
#error "WB_DATA_DIR names the installed data folder"
#endif
#ifndef WB_DATA_FROM_PROGRAM
#error "WB_DATA_FROM_PROGRAM names the installed data folder from the program's"
#endif

namespace wb {
namespace {

std::string givenFolder;

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // "/opt/game" gives "/opt", "/game" gives "/", and a bare "game" gives nothing.
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace

bool isOrdinaryFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void setDataFolder(const char* folder)
{
    // Null or empty takes the given folder out of the search again.
    givenFolder = folder ? folder : "";
}

std::vector<std::string> dataFolders(const std::string& executableFolder)
{
    std::vector<std::string> folders;
    if (!givenFolder.empty())
        folders.push_back(givenFolder);
    // Left out when empty, or the search would start at the root.
    if (!executableFolder.empty()) {
        folders.push_back(executableFolder);
        folders.push_back(executableFolder + "/" WB_DATA_FROM_PROGRAM);
    }
    folders.push_back(WB_DATA_DIR);
    return folders;
}

std::string findDataFile(const char* name)
{
    for (const std::string& folder : dataFolders(folderOf(executablePath()))) {
        const std::string path = folder + "/" + name;
        if (isOrdinaryFile(path))
            return path;
    }
    return std::string();
}

} // namespace wb
