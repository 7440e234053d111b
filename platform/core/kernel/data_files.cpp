/*
 * Joins a file name to each folder in turn and returns the first path that is an ordinary file.
 */
#include "kernel/data_files.h"

#include "kernel/modules.h"
#include "os/files.h"

namespace wb {
namespace {

std::vector<std::string> chosenFolders;
// Kept apart from the list, so that giving an empty list means no folders, not the executable's.
bool chosen = false;

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace

void useDataFolders(std::vector<std::string> folders)
{
    chosenFolders = std::move(folders);
    chosen = true;
}

bool isOrdinaryFile(const std::string& path)
{
    return os::isOrdinaryFile(path);
}

std::string findDataFile(const char* name)
{
    const std::vector<std::string> beside{folderOf(executablePath())};
    for (const std::string& folder : chosen ? chosenFolders : beside) {
        // An empty folder would turn the path into one at the root.
        if (folder.empty())
            continue;
        const std::string path = folder + "/" + name;
        if (isOrdinaryFile(path))
            return path;
    }
    return std::string();
}

} // namespace wb
