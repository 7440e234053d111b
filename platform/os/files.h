// The OS port's files and folders: what the Windows rules ask of the
// system's file names, whatever the system is.
#pragma once

#include <string>
#include <vector>

namespace wb::os {

// An ordinary file (followed through links), not a folder, pipe or device.
bool isOrdinaryFile(const std::string& path);

// The names in a folder, "." and ".." included; false with errno set when
// it cannot be read.
bool folderNames(const std::string& folder, std::vector<std::string>* names);

// The path of the file an open descriptor is on, links followed; empty with
// errno set when the system cannot tell.
std::string pathOfDescriptor(int fd);

} // namespace wb::os
