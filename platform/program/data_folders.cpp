/*
 * Builds the ordered list of folders to search for game data and hands it to the layer.
 * setDataFolder stores the --data folder before calling dataFolders, which reads it from
 * givenFolder.
 */
#include "program/data_folders.h"

#include "kernel/data_files.h"
#include "kernel/modules.h"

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
    // "/usr/bin/woolblast" gives "/usr/bin"; for "/woolblast" the slash itself is kept, giving
    // "/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace

void setDataFolder(const char* folder)
{
    givenFolder = folder ? folder : "";
    useDataFolders(dataFolders(folderOf(executablePath())));
}

std::vector<std::string> dataFolders(const std::string& executableFolder)
{
    std::vector<std::string> folders;
    if (!givenFolder.empty())
        folders.push_back(givenFolder);
    // Without this check an unknown program folder would turn the second entry into a path from
    // the root.
    if (!executableFolder.empty()) {
        folders.push_back(executableFolder);
        folders.push_back(executableFolder + "/" WB_DATA_FROM_PROGRAM);
    }
    folders.push_back(WB_DATA_DIR);
    return folders;
}

} // namespace wb
