// Small helpers for the kernel tests: scratch folders, whole files and
// resources.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kerneltest {

// A fresh folder (in the system's temporary folder unless told), removed
// with everything in it.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& parent = "");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    // A name in the folder, joined with the platform's separator.
    std::string file(const std::string& name) const;

  private:
    std::string path_;
};

// Changes the current directory for the life of the object.
class CurrentFolder {
  public:
    explicit CurrentFolder(const std::string& path);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

  private:
    std::string previous_;
};

std::vector<uint8_t> readBytes(const std::string& path);
// A text's bytes, without its terminating zero.
std::vector<uint8_t> bytesOf(const char* text);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::string canonical(const std::string& path);
// A module's resource, its bytes as they are; empty when it is not there.
std::string resourceText(HMODULE module, LPCSTR name, LPCSTR type);
// The folder the test program runs from, where the build puts the fixtures.
std::string programFolder();
// The kernel tests' resource module there, by name and by path.
inline constexpr const char* fixtureName = "KernelFixture.dll";
std::string fixturePath();
// The path GetModuleFileNameA gives for the module.
std::string moduleFile(HMODULE module);

} // namespace kerneltest
