// What the game asks of each of its two modules: the pools it cuts its frames
// from, the sounds its screens name, and the tune.
#pragma once

#include "frames.h"

#include <span>
#include <string_view>

namespace pack {

struct ModuleContents {
    std::string_view module; // the file name the game loads
    std::span<const art::PoolId> pools;
    std::span<const char* const> sounds;
    std::string_view tune;
};

std::span<const ModuleContents> gameModules();
// The contents of the module of that file name (in any case); null for
// a module the game does not load.
const ModuleContents* moduleContents(std::string_view fileName);

} // namespace pack
