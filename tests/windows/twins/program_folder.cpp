/*
 * Finds the folder that holds the running executable.
 */
#include "kernel/kernel_helpers.h"

#include <windows.h>

#include <filesystem>

namespace kerneltest {

std::string programFolder()
{
    char path[MAX_PATH] = {};
    // A null module asks for the process's own executable.
    GetModuleFileNameA(nullptr, path, sizeof path);
    return std::filesystem::path(path).parent_path().string();
}

} // namespace kerneltest
