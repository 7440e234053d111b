// A fuzz target's own folder for the files it writes its inputs to: in
// memory where the system has it (every input is a file write), else under
// /tmp; removed when the target exits.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline std::string& scratchFolder()
{
    static std::string path;
    return path;
}

inline void removeScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
}

// Makes the folder, named after the target, once: from LLVMFuzzerInitialize.
inline const std::string& makeScratchFolder(const std::string& target)
{
    std::string inMemory = "/dev/shm/woolblast-fuzz-" + target + "-XXXXXX";
    std::string onDisk = "/tmp/woolblast-fuzz-" + target + "-XXXXXX";
    const char* made = mkdtemp(inMemory.data());
    scratchFolder() = made ? made : mkdtemp(onDisk.data());
    std::atexit(removeScratchFolder);
    return scratchFolder();
}

} // namespace fuzz
