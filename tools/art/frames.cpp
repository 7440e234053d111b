#include "frames.h"

#include <cstdio>
#include <cstdlib>

namespace art {
namespace {

constexpr Ink S = Ink::Sheep;
constexpr Ink K = Ink::Keyed;
constexpr Ink B = Ink::OverBlack;

constexpr Frame gameFrames[] = {
    {"farScenery", 0, 190, 0, 0, 639, 135, K},
    {"nearScenery", 0, 0, 0, 136, 639, 546, K},
    {"blastScratch", 0, 0, 0, 547, 59, 606, K},
    {"blastClean", 0, 0, 0, 607, 59, 666, K},

    {"frStand", 15, 40, 60, 547, 167, 620, S},
    {"frCycleA", 15, 40, 168, 547, 275, 620, S},
    {"frCycleB", 15, 40, 276, 547, 383, 620, S},
    {"frWalkA", 0, 40, 384, 547, 506, 620, S},
    {"frWalkB", 0, 40, 507, 547, 629, 620, S},
    {"frWalkC", 0, 40, 60, 621, 182, 694, S},
    {"frWalkD", 0, 40, 183, 621, 305, 694, S},
    {"frBleat", 15, 40, 306, 621, 413, 694, S},
    {"frFidgetA", 0, 40, 60, 695, 182, 768, S},
    {"frFidgetB", 0, 40, 183, 695, 305, 768, S},
    {"frLoopA", 15, 40, 414, 621, 521, 694, S},
    {"frLoopB", 15, 40, 522, 621, 629, 694, S},
    {"frLoopC", 15, 40, 306, 695, 413, 768, S},
    {"frLeapUp", 21, 0, 0, 769, 101, 882, S},
    {"frLeapTop", 15, 40, 414, 695, 536, 768, S},
    {"frLeapDown", 9, 12, 102, 769, 215, 870, S},
    {"frTumbleA", 48, 15, 291, 769, 365, 867, S},
    {"frTumbleB", 15, 25, 366, 769, 473, 842, S},
    {"frTumbleC", 9, 12, 474, 769, 587, 870, S},
    {"frDrop", 48, 15, 216, 769, 290, 867, S},
    {"frPeekA", 0, 48, 587, 803, 627, 838, S},
    {"frPeekB", 0, 48, 538, 695, 575, 730, S},
    {"frPeekLook", 0, 48, 577, 695, 616, 730, S},
    {"frPeekTwitchA", 0, 48, 577, 731, 616, 766, S},
    {"frPeekTwitchB", 0, 48, 588, 767, 627, 802, S},
    {"frPeekBleat", 0, 48, 537, 731, 576, 766, S},

    {"shadowStand", 15, 93, 366, 843, 473, 862, K},
    {"shadowWalkA", 0, 93, 198, 871, 320, 890, K},
    {"shadowWalkB", 0, 93, 321, 868, 443, 887, K},
    {"shadowWalkC", 0, 93, 444, 871, 566, 890, K},
    {"shadowWalkD", 0, 93, 198, 891, 320, 910, K},
    {"shadowFidgetA", 0, 93, 321, 888, 443, 907, K},
    {"shadowFidgetB", 0, 93, 444, 891, 566, 910, K},
    {"shadowTumbleA", 48, 93, 536, 911, 610, 930, K},
    {"shadowTumbleB", 15, 93, 198, 931, 305, 950, K},
    {"shadowTumbleC", 9, 93, 306, 931, 419, 950, K},
    {"shadowLeapUp", 21, 93, 198, 911, 298, 930, K},
    {"shadowLeapTop", 15, 93, 299, 911, 421, 930, K},
    {"shadowLeapDown", 9, 93, 422, 911, 535, 930, K},

    {"debrisARise", 0, 0, 617, 731, 626, 742, K},
    {"debrisATurn", 0, 0, 627, 741, 639, 746, K},
    {"debrisAFall", 0, 0, 627, 731, 638, 740, K},
    {"debrisBRise", 0, 0, 617, 743, 626, 754, K},
    {"debrisBTurn", 0, 0, 617, 757, 630, 763, K},
    {"debrisBFall", 0, 0, 627, 747, 638, 756, K},

    {"cloud0", 0, 0, 0, 667, 55, 689, K},
    {"cloud1", 0, 0, 0, 690, 57, 714, K},
    {"cloud2", 0, 0, 0, 715, 22, 722, K},
    {"cloud3", 0, 0, 23, 715, 39, 723, K},
    {"cloud4", 0, 0, 0, 724, 55, 743, K},
    {"cloud5", 0, 0, 0, 744, 57, 761, K},

    {"Explode1", -55, -57, 90, 1032, 200, 1145, K},
    {"Explode2", -66, -66, 201, 951, 332, 1082, K},
    {"Explode3", -75, -81, 333, 951, 482, 1112, K},
    {"Explode4", -75, -81, 483, 931, 632, 1092, K},
    {"Beam1", -6, 0, 185, 871, 197, 1028, K},
    {"Beam2", -16, 0, 151, 871, 184, 1017, K},
    {"Beam3", -30, 0, 90, 883, 150, 1031, K},
    {"Beam4", -45, 0, 0, 883, 89, 1046, K},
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
