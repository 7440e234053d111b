/*
 * Gives tests folders of their own on disk, a temporary change of the current directory, and
 * whole-file reading and writing. The folder classes act in their constructors and undo it in
 * their destructors, so a CurrentFolder that enters a ScratchFolder must be declared after it: the
 * directory is then left before it is removed. Failed reads and writes are recorded as test
 * failures without stopping the test.
 */
#include "kernel_helpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kerneltest {

ScratchFolder::ScratchFolder(const std::string& parent)
{
    std::string pattern = parent + "/wb-kernel-XXXXXX";
    // mkdtemp fills in the six X characters in place, so it needs the string's own writable
    // buffer, and makes the folder for its owner only.
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    path_ = made ? made : "";
}

ScratchFolder::~ScratchFolder()
{
    // With an error code given, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

CurrentFolder::CurrentFolder(const std::string& path) : previous_(std::filesystem::current_path())
{
    std::filesystem::current_path(path);
}

CurrentFolder::~CurrentFolder()
{
    std::filesystem::current_path(previous_);
}

std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_TRUE(out.good()) << path;
}

std::string canonical(const std::string& path)
{
    // Resolves links and dots, and throws if the path does not exist.
    return std::filesystem::canonical(path).string();
}

std::string programFolder()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

} // namespace kerneltest
