/*
 * Keeps one fixed row for each module the game loads and finds a row by file name in any case.
 * What it hands out refers to constants, so it stays valid for the whole run.
 */
#include "module_contents.h"

#include "media/sound_slots.h"

#include <strings.h>

#include <string>

namespace pack {
namespace {

constexpr art::PoolId splashPools[] = {art::PoolId::Splash, art::PoolId::About};
constexpr art::PoolId gamePools[] = {art::PoolId::Game};

constexpr ModuleContents modules[] = {
    {"Diradedi.dll", splashPools, introSoundNames, "THEME"},
    {"Radido.dll", gamePools, gameSoundNames, "TURKEY"},
};

} // namespace

std::span<const ModuleContents> gameModules()
{
    return modules;
}

const ModuleContents* moduleContents(std::string_view fileName)
{
    for (const ModuleContents& m : modules) {
        // strcasecmp needs terminated text, which a string_view does not promise, hence the
        // copies.
        if (strcasecmp(std::string(m.module).c_str(), std::string(fileName).c_str()) == 0)
            return &m;
    }
    return nullptr;
}

} // namespace pack
