// Resource modules on disk: read by the layer's own PE reader, written by the
// same resource compiler and linker that build the game's modules.
#pragma once

#include "pack.h"

namespace pack {

// Every resource of the module file; false with a problem line when the file
// is not a resource module the game could load.
bool readModule(const std::string& path, Pack* pack, Problems& problems);

// Packs the resources into a module at `path`; false with a problem line when
// the tools fail. The module is written whole or not at all.
bool writeModule(const Pack& pack, const std::string& path, Problems& problems);

} // namespace pack
