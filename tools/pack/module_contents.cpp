#include "module_contents.h"

#include "media/sound_slots.h"

#include <strings.h>

#include <string>

namespace pack {
namespace {

constexpr art::PoolId splashPools[] = {art::PoolId::Splash, art::PoolId::About};
constexpr art::PoolId gamePools[] = {art::PoolId::Game};
constexpr std::string_view splashSounds[] = {"BLIP", "GLOW", "BAA", "SWOOSH", "CRASH"};
constexpr std::string_view gameSounds[] = {"GUNSHOT", "BAA2", "BAA",   "BAA3",    "LAUGH",  "BOING",
                                           "DING",    "TINK", "RIFLE", "RAILGUN", "ROCKET", "CHANGE"};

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
        if (strcasecmp(std::string(m.module).c_str(), std::string(fileName).c_str()) == 0)
            return &m;
    }
    return nullptr;
}

} // namespace pack
