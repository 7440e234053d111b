#include "frames.h"

#include "game/frames.h"

#include <cstdio>
#include <cstdlib>

namespace art {
namespace {

constexpr Ink S = Ink::Sheep;
constexpr Ink K = Ink::Keyed;
constexpr Ink B = Ink::OverBlack;

// A game pool frame as the game cuts it, under the name the drawing code uses.
constexpr Frame cut(std::string_view name, const ::Frame& f, Ink ink)
{
    return {name, f.mirrorOffsetX, f.offsetY, f.left, f.top, f.right, f.bottom, ink};
}

constexpr Frame gameFrames[] = {
    cut("farScenery", frFarScenery, K),
    cut("nearScenery", frNearScenery, K),
    cut("blastScratch", frBlastArea, K),
    cut("blastClean", frBlastClean, K),

    cut("frStand", frStand, S),
    cut("frCycleA", frCycleA, S),
    cut("frCycleB", frCycleB, S),
    cut("frWalkA", frWalkA, S),
    cut("frWalkB", frWalkB, S),
    cut("frWalkC", frWalkC, S),
    cut("frWalkD", frWalkD, S),
    cut("frBleat", frBleat, S),
    cut("frFidgetA", frFidgetA, S),
    cut("frFidgetB", frFidgetB, S),
    cut("frLoopA", frLoopA, S),
    cut("frLoopB", frLoopB, S),
    cut("frLoopC", frLoopC, S),
    cut("frLeapUp", frLeapUp, S),
    cut("frLeapTop", frLeapTop, S),
    cut("frLeapDown", frLeapDown, S),
    cut("frTumbleA", frTumbleA, S),
    cut("frTumbleB", frTumbleB, S),
    cut("frTumbleC", frTumbleC, S),
    cut("frDrop", frDrop, S),
    cut("frPeekA", frPeekA, S),
    cut("frPeekB", frPeekB, S),
    cut("frPeekLook", frPeekLook, S),
    cut("frPeekTwitchA", frPeekTwitchA, S),
    cut("frPeekTwitchB", frPeekTwitchB, S),
    cut("frPeekBleat", frPeekBleat, S),

    cut("shadowStand", frShadowStand, K),
    cut("shadowWalkA", frShadowWalkA, K),
    cut("shadowWalkB", frShadowWalkB, K),
    cut("shadowWalkC", frShadowWalkC, K),
    cut("shadowWalkD", frShadowWalkD, K),
    cut("shadowFidgetA", frShadowFidgetA, K),
    cut("shadowFidgetB", frShadowFidgetB, K),
    cut("shadowTumbleA", frShadowTumbleA, K),
    cut("shadowTumbleB", frShadowTumbleB, K),
    cut("shadowTumbleC", frShadowTumbleC, K),
    cut("shadowLeapUp", frShadowLeapUp, K),
    cut("shadowLeapTop", frShadowLeapTop, K),
    cut("shadowLeapDown", frShadowLeapDown, K),

    cut("debrisARise", frDebrisARising, K),
    cut("debrisATurn", frDebrisATurning, K),
    cut("debrisAFall", frDebrisAFalling, K),
    cut("debrisBRise", frDebrisBRising, K),
    cut("debrisBTurn", frDebrisBTurning, K),
    cut("debrisBFall", frDebrisBFalling, K),

    cut("cloud0", frClouds[0], K),
    cut("cloud1", frClouds[1], K),
    cut("cloud2", frClouds[2], K),
    cut("cloud3", frClouds[3], K),
    cut("cloud4", frClouds[4], K),
    cut("cloud5", frClouds[5], K),

    cut("Explode1", frExplode[0], K),
    cut("Explode2", frExplode[1], K),
    cut("Explode3", frExplode[2], K),
    cut("Explode4", frExplode[3], K),
    cut("Beam1", frBeam[0], K),
    cut("Beam2", frBeam[1], K),
    cut("Beam3", frBeam[2], K),
    cut("Beam4", frBeam[3], K),
};

constexpr Frame splashFrames[] = {
    {"sheep", 0, 0, 0, 0, 279, 277, B},   {"sheepBleat", 0, 0, 280, 0, 559, 277, B},
    {"P1", 0, 0, 0, 278, 211, 517, B},    {"P2", 0, 0, 212, 278, 423, 517, B},
    {"P3", 0, 0, 424, 278, 635, 517, B},  {"P4", 0, 0, 0, 519, 211, 759, B},
    {"P5", 0, 0, 212, 519, 423, 759, B},  {"P6", 0, 0, 424, 519, 635, 759, B},
    {"title", 0, 0, 0, 760, 539, 874, K},
};

constexpr Frame aboutFrames[] = {
    {"about1", 0, 0, 0, 0, 249, 299, B},     {"about2", 0, 0, 250, 0, 499, 299, B},
    {"about3", 0, 0, 0, 300, 249, 599, B},   {"about4", 0, 0, 250, 300, 499, 599, B},
    {"about5", 0, 0, 0, 600, 249, 899, B},   {"about6", 0, 0, 250, 600, 499, 899, B},
    {"about7", 0, 0, 0, 900, 249, 1199, B},  {"about8", 0, 0, 250, 900, 499, 1199, B},
    {"about9", 0, 0, 0, 1200, 249, 1499, B}, {"about10", 0, 0, 250, 1200, 499, 1499, B},
    {"vengeance", 0, 0, 525, 1, 624, 90, B},
};

constexpr PoolInfo poolTable[] = {
    {PoolId::Game, "GAMEPOOL", 640, 1146, gameFrames},
    {PoolId::Splash, "SPLASHPOOL", 640, 875, splashFrames},
    {PoolId::About, "ABOUTPOOL", 625, 1500, aboutFrames},
};

} // namespace

std::span<const PoolInfo> pools()
{
    return poolTable;
}

const PoolInfo& pool(PoolId id)
{
    for (const PoolInfo& info : poolTable) {
        if (info.id == id) {
            return info;
        }
    }
    std::abort();
}

// A misspelt name is a fault in the drawing code: stop the build loudly.
const Frame& frame(PoolId id, std::string_view name)
{
    for (const Frame& f : pool(id).frames) {
        if (f.name == name) {
            return f;
        }
    }
    std::fprintf(stderr, "woolblast_art: no frame named %.*s\n", int(name.size()), name.data());
    std::abort();
}

} // namespace art
