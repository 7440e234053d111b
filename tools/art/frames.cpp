/*
 * Gathers the game's frame rectangles into one constant table per pool and finds them again by
 * pool id and name. cut() copies a game frame into the drawing side's Frame and adds the ink;
 * poolTable ties each list to its bitmap's name and size. pool() picks the row and frame()
 * searches that row's list, and both abort the program rather than return a failure. What they
 * return refers to static tables, so callers may keep it.
 */
#include "frames.h"

#include "game/frames.h"
#include "screens/frames.h"

#include <cstdio>
#include <cstdlib>

namespace art {
namespace {

constexpr Ink S = Ink::Sheep;
constexpr Ink K = Ink::Keyed;
constexpr Ink B = Ink::OverBlack;

// A frame as the game cuts it, under the name the drawing code uses.
constexpr Frame cut(std::string_view name, const ::Frame& f, Ink ink)
{
    // The rectangle is copied unchanged, right and bottom still inclusive: a frame from column 0
    // to column 9 is 10 wide.
    return {name, f.mirrorOffsetX, f.offsetY, f.left, f.top, f.right, f.bottom, ink};
}

// The string is the key frame() looks up, and it need not match the constant: blastScratch is
// frBlastArea. Clouds are numbered from 0 like their array, but Explode and Beam from 1, so
// Explode1 is frExplode[0].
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

// The title is keyed against the transparent blue, while the other splash frames blend into black.
constexpr Frame splashFrames[] = {
    cut("sheep", frSheepCalm, B), cut("sheepBleat", frSheepBleating, B),
    cut("P1", frEmblem[0], B),    cut("P2", frEmblem[1], B),
    cut("P3", frEmblem[2], B),    cut("P4", frEmblem[3], B),
    cut("P5", frEmblem[4], B),    cut("P6", frEmblem[5], B),
    cut("title", frTitle, K),
};

// The names count from 1 and the array from 0, so about1 is frAboutPictures[0].
constexpr Frame aboutFrames[] = {
    cut("about1", frAboutPictures[0], B),  cut("about2", frAboutPictures[1], B), cut("about3", frAboutPictures[2], B),
    cut("about4", frAboutPictures[3], B),  cut("about5", frAboutPictures[4], B), cut("about6", frAboutPictures[5], B),
    cut("about7", frAboutPictures[6], B),  cut("about8", frAboutPictures[7], B), cut("about9", frAboutPictures[8], B),
    cut("about10", frAboutPictures[9], B), cut("vengeance", frSmallPicture, B),
};

// Rows are found by id, so their order is free, but a PoolId without a row makes pool() abort. The
// spans only view the arrays above, which must therefore stay static.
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
    // The first match wins, so a second frame of the same name in one pool could not be reached
    // here. The same name in two pools does no harm.
    for (const Frame& f : pool(id).frames) {
        if (f.name == name) {
            return f;
        }
    }
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "woolblast_art: no frame named %.*s\n", int(name.size()), name.data());
    std::abort();
}

} // namespace art
