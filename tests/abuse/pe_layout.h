// Where things lie in one of our resource modules, read independently of the
// layer's loader so a test can damage them on purpose: the headers, each
// section, each table of the resource directory and each resource's data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace abuse {

struct ResourceData {
    std::string type; // "2" for bitmaps, or the type's name ("WAV", "MIDI")
    std::string name;
    size_t entry = 0;  // file offset of its 16-byte data entry
    size_t offset = 0; // file offset of its bytes
    size_t size = 0;
};

struct PeLayout {
    // File offsets where one structure ends and the next begins.
    std::vector<size_t> boundaries;
    // File offsets of every 16-byte directory table and every 8-byte entry.
    std::vector<size_t> tables;
    std::vector<size_t> entries;
    std::vector<ResourceData> resources;
};

// The layout of a well-formed module; empty when it is not one.
PeLayout readPeLayout(const std::vector<uint8_t>& file);

} // namespace abuse
