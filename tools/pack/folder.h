// A pack as a folder of ordinary files: PNG pictures (with a palette file
// for a palette bitmap), WAV sounds, MIDI tunes, and "manifest.txt" naming
// the module and each file's resource type and name.
#pragma once

#include "pack.h"

namespace pack {

constexpr const char* manifestName = "manifest.txt";

// Writes every resource of the pack into the folder, made if need be.
bool writeFolder(const Pack& pack, const std::string& folder, Problems& problems);

// Reads the folder's manifest and files into a pack, each resource as the
// module will hold it; every problem is reported, and false if there was one.
bool readFolder(const std::string& folder, Pack* pack, Problems& problems);

} // namespace pack
