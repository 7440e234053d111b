/*
 * Gives the kernel tests folders that clean up after themselves, whole-file reading and writing,
 * and the text of module resources. The two folder classes act in their constructors and undo it
 * in their destructors, so a CurrentFolder declared after the ScratchFolder it enters is left
 * before that folder is removed. Reading or writing a file that fails records a test failure and
 * lets the test go on.
 */
#include "kernel_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace kerneltest {

ScratchFolder::ScratchFolder(const std::string& parent)
{
    namespace fs = std::filesystem;
    const fs::path under = parent.empty() ? fs::temp_directory_path() : fs::path(parent);
    std::random_device random;
    // create_directory returns false for a name already taken, so path_ is set only to a folder
    // made here. That matters because the destructor deletes everything in it.
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const fs::path made = under / ("wb-kernel-" + std::to_string(random()));
        std::error_code taken;
        if (fs::create_directory(made, taken))
            path_ = made.string();
    }
    EXPECT_FALSE(path_.empty()) << "no folder made in " << under;
}

ScratchFolder::~ScratchFolder()
{
    // The error code form keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::file(const std::string& name) const
{
    return (std::filesystem::path(path_) / name).string();
}

CurrentFolder::CurrentFolder(const std::string& path) : previous_(std::filesystem::current_path().string())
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

std::vector<uint8_t> bytesOf(const char* text)
{
    return std::vector<uint8_t>(text, text + std::strlen(text));
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_TRUE(out.good()) << path;
}

std::string resourceText(HMODULE module, LPCSTR name, LPCSTR type)
{
    HRSRC found = FindResourceA(module, name, type);
    if (!found)
        return "";
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    // The length is passed explicitly, so zero bytes inside the resource are kept.
    return data ? std::string(data, SizeofResource(module, found)) : "";
}

std::string fixturePath()
{
    return programFolder() + "/" + fixtureName;
}

std::string moduleFile(HMODULE module)
{
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(module, path, sizeof path);
    EXPECT_GT(length, 0u);
    return std::string(path, length);
}

std::string canonical(const std::string& path)
{
    // Resolves links and needs the path to exist; otherwise it throws.
    return std::filesystem::canonical(path).string();
}

} // namespace kerneltest
