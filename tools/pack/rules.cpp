/*
 * Runs a whole pack through the rules. The module name selects the list of expected contents, the
 * pack is searched for each name on that list, and then each resource goes to the checker for its
 * type. Findings gather in the caller's problem list, and one bad resource does not stop the
 * others from being checked.
 */
#include "rules.h"

#include "module_contents.h"

namespace pack {
namespace {

// The names the game looks up; a missing one is a silent sound or tune, or
// for a pool a game that cannot start.
void checkNames(const Pack& pack, const ModuleContents& contents, Problems& problems)
{
    auto need = [&](const std::string& type, std::string_view name) {
        if (!findResource(pack, type, std::string(name)))
            report(problems, pack.module, "names the game asks for", "no " + type + " \"" + std::string(name) + "\"");
    };
    for (art::PoolId id : contents.pools)
        need("BITMAP", art::pool(id).name);
    for (const char* sound : contents.sounds)
        need("WAV", sound);
    need("MIDI", contents.tune);
}

// Null for a bitmap that is not one of this module's pools; such a picture still has to decode,
// but has no frames to be measured against.
const art::PoolInfo* poolNamed(const ModuleContents& contents, const std::string& name)
{
    for (art::PoolId id : contents.pools) {
        if (art::pool(id).name == name)
            return &art::pool(id);
    }
    return nullptr;
}

} // namespace

void checkPack(const Pack& pack, Problems& problems)
{
    const ModuleContents* contents = moduleContents(pack.module);
    // Without a contents list there is nothing to compare with, so the name is the only problem
    // reported. The message joins the known modules with " and ".
    if (!contents) {
        std::string known;
        for (const ModuleContents& m : gameModules())
            known += (known.empty() ? "" : " and ") + std::string(m.module);
        report(problems, pack.module, "module name", "the game loads only " + known);
        return;
    }
    checkNames(pack, *contents, problems);
    for (const Resource& r : pack.resources) {
        if (r.type == "BITMAP") {
            Picture picture;
            if (!decodeDib(r.data, &picture)) {
                report(problems, r.origin, "picture", "not a bitmap the game's loader reads");
                continue;
            }
            if (const art::PoolInfo* pool = poolNamed(*contents, r.name))
                checkPool(*pool, picture, r.origin, problems);
        } else if (r.type == "WAV") {
            checkWave(r.data, r.origin, problems);
        } else if (r.type == "MIDI") {
            checkMidi(r.data, r.origin, problems);
        }
    }
}

} // namespace pack
