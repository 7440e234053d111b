// Running woolblast-pack as a player would, on folders of its own, and
// reading what it writes: PNG pictures and the resources of a module.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace packtest {

struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs the woolblast-pack beside the test program with these arguments.
Outcome runPack(const std::vector<std::string>& arguments);

// A fresh folder under the temporary directory, removed at the end.
class Scratch {
  public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string path(const std::string& name = "") const { return name.empty() ? root_ : root_ + "/" + name; }

  private:
    std::string root_;
};

// The shipped module beside the test program.
std::string shipped(const std::string& module);

struct Png {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB
    uint32_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
};
Png readPng(const std::string& path);
void writePng(const Png& png, const std::string& path);

std::vector<uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void writeText(const std::string& path, const std::string& text);
std::string readText(const std::string& path);

// "TYPE NAME" to the bytes, for every resource of a module file.
std::map<std::string, std::vector<uint8_t>> moduleResources(const std::string& path);

} // namespace packtest
