// The OS port's files and folders: what the Windows rules ask of the
// system's file names, whatever the system is.
#pragma once

#include <string>

namespace wb::os {

// An ordinary file (followed through links), not a folder, pipe or device.
bool isOrdinaryFile(const std::string& path);

} // namespace wb::os
