// The loaded modules behind HMODULE handles, and where LoadLibraryA finds them.
#pragma once

#include "kernel/pe_image.h"

#include <windows.h>

#include <string>

namespace wb {

// A name with a folder in it is taken as given; a bare name is looked for in
// the data folders (kernel/data_files.h). Empty when no such file exists.
std::string locateModule(const char* name);

// The resource image behind a handle: a loaded module, or for null or the
// executable's own handle its embedded resources. Null for anything else.
const PeImage* moduleResources(HMODULE module);

// The executable's own module: the address of its ELF header, and its
// embedded resource image (empty when the program has none).
HMODULE executableModule();
const PeImage& executableResources();
const std::string& executablePath();

} // namespace wb
