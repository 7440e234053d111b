// The temporary folder the program sees (TMPDIR), private to one run.
#pragma once

#include <filesystem>
#include <stdlib.h>
#include <string>
#include <vector>

namespace abuse {

// Points TMPDIR at its own folder for as long as the object lives, then restores the earlier value
// or its absence. The folder itself stays on disk.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::filesystem::path& path) : path_(path)
    {
        // Creates one level only, so the parent folder must exist already.
        std::filesystem::create_directory(path_);
        const char* old = getenv("TMPDIR");
        hadOld_ = old != nullptr;
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (hadOld_)
            old_ = old;
        setenv("TMPDIR", path_.c_str(), 1);
    }
    ~TemporaryFolder()
    {
        if (hadOld_)
            setenv("TMPDIR", old_.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    // A copy would put TMPDIR back a second time.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        return names;
    }

  private:
    std::filesystem::path path_;
    std::string old_;
    bool hadOld_ = false;
};

} // namespace abuse
