/*
 * Finds the running program's own folder by resolving Linux's /proc/self/exe link.
 */
#include "kernel_helpers.h"

#include <filesystem>

namespace kerneltest {

std::string programFolder()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

} // namespace kerneltest
