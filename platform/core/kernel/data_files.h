// Where the layer finds the game's data (its resource modules and its help
// page): the folders the program gives, in order; until it gives any, the
// executable's own folder. Never the current directory: a module planted
// there must not be loaded.
#pragma once

#include <string>
#include <vector>

namespace wb {

// The folders to look in, first to last.
void useDataFolders(std::vector<std::string> folders);

// An ordinary file (followed through links), not a folder, pipe or device.
bool isOrdinaryFile(const std::string& path);

// The first ordinary file called `name` in those folders; empty when none.
std::string findDataFile(const char* name);

} // namespace wb
