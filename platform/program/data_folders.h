// Where the game's data (its resource modules and its help page) is looked
// for: the folder given with --data, beside the executable, in
// the installed data folder reached from the executable's (../share/woolblast,
// or ../share/games/woolblast in Debian's games layout: any prefix), then the
// folder configured at build time. Never the current directory: a module
// planted there must not be loaded.
#pragma once

#include <string>
#include <vector>

namespace wb {

// The --data folder, looked in first (null forgets it); hands the layer the
// folders to look in.
void setDataFolder(const char* folder);

// The folders in search order for an executable in `executableFolder`.
std::vector<std::string> dataFolders(const std::string& executableFolder);

} // namespace wb
