// Whole files in and out, and a temporary folder that cleans up after itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

bool readFile(const std::string& path, std::vector<uint8_t>* bytes);
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    bool made() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

} // namespace pack
