// An art pack in memory: the resources of one module, each as the module
// holds it (a packed DIB, a RIFF WAVE image, a Standard MIDI File), and the
// problems found on the way, one line each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

struct Resource {
    std::string type; // "BITMAP", a custom type such as "WAV", or "#id"
    std::string name; // upper case, or "#id"
    std::vector<uint8_t> data;
    std::string origin; // where a problem with it is reported: its file, or its place in the module
};

struct Pack {
    std::string module; // the file name the game loads it by, e.g. "Radido.dll"
    std::vector<Resource> resources;
};

// "FILE: RULE: what was found", the form of every line the tool refuses with.
using Problems = std::vector<std::string>;

void report(Problems& problems, const std::string& where, const std::string& rule, const std::string& found);

const Resource* findResource(const Pack& pack, const std::string& type, const std::string& name);

} // namespace pack
