// A fresh, empty current directory for one test, removed afterwards. It is
// the user's settings folder too, so a run without a Woolblast.cfg of its
// own saves to xdgSettings().
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <vector>

namespace app_test {

class TempFolder {
  public:
    TempFolder()
    {
        previous_ = std::filesystem::current_path();
        char pattern[] = "/tmp/woolblast-app-XXXXXX";
        path_ = mkdtemp(pattern);
        std::filesystem::current_path(path_);
        setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
    }
    ~TempFolder()
    {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path xdgSettings() const { return path_ / "woolblast" / "Woolblast.cfg"; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

inline void writeFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace app_test
