// Where every picture of the pasture lies in the game pool, as setFrame
// takes it: mirror x offset, y offset, then the inclusive source rectangle.
// The game cuts its pictures by these and the art tools draw them here, so
// this header holds plain data only and builds on its own.
#pragma once

#include "state/scene.h"

#include <cstdint>

struct Frame {
    int32_t mirrorOffsetX;
    int32_t offsetY;
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// ---- Sheep ----
constexpr Frame frStand = {15, 40, 60, 547, 167, 620};
constexpr Frame frCycleA = {15, 40, 168, 547, 275, 620};
constexpr Frame frCycleB = {15, 40, 276, 547, 383, 620};
constexpr Frame frWalkA = {0, 40, 384, 547, 506, 620};
constexpr Frame frWalkB = {0, 40, 507, 547, 629, 620};
constexpr Frame frWalkC = {0, 40, 60, 621, 182, 694};
constexpr Frame frWalkD = {0, 40, 183, 621, 305, 694};
constexpr Frame frBleat = {15, 40, 306, 621, 413, 694};
constexpr Frame frFidgetA = {0, 40, 60, 695, 182, 768};
constexpr Frame frFidgetB = {0, 40, 183, 695, 305, 768};
constexpr Frame frLoopA = {15, 40, 414, 621, 521, 694};
constexpr Frame frLoopB = {15, 40, 522, 621, 629, 694};
constexpr Frame frLoopC = {15, 40, 306, 695, 413, 768};
constexpr Frame frLeapUp = {21, 0, 0, 769, 101, 882};
constexpr Frame frLeapTop = {15, 40, 414, 695, 536, 768};
constexpr Frame frLeapDown = {9, 12, 102, 769, 215, 870};
constexpr Frame frTumbleA = {48, 15, 291, 769, 365, 867};
constexpr Frame frTumbleB = {15, 25, 366, 769, 473, 842};
constexpr Frame frTumbleC = {9, 12, 474, 769, 587, 870};
constexpr Frame frDrop = {48, 15, 216, 769, 290, 867};
constexpr Frame frPeekA = {0, 48, 587, 803, 627, 838};
constexpr Frame frPeekB = {0, 48, 538, 695, 575, 730};
constexpr Frame frPeekLook = {0, 48, 577, 695, 616, 730};
constexpr Frame frPeekTwitchA = {0, 48, 577, 731, 616, 766};
constexpr Frame frPeekTwitchB = {0, 48, 588, 767, 627, 802};
constexpr Frame frPeekBleat = {0, 48, 537, 731, 576, 766};

// ---- Shadows (all 20 rows high) ----
constexpr Frame frShadowStand = {15, 93, 366, 843, 473, 862};
constexpr Frame frShadowWalkA = {0, 93, 198, 871, 320, 890};
constexpr Frame frShadowWalkB = {0, 93, 321, 868, 443, 887};
constexpr Frame frShadowWalkC = {0, 93, 444, 871, 566, 890};
constexpr Frame frShadowWalkD = {0, 93, 198, 891, 320, 910};
constexpr Frame frShadowFidgetA = {0, 93, 321, 888, 443, 907};
constexpr Frame frShadowFidgetB = {0, 93, 444, 891, 566, 910};
constexpr Frame frShadowTumbleA = {48, 93, 536, 911, 610, 930};
constexpr Frame frShadowTumbleB = {15, 93, 198, 931, 305, 950};
constexpr Frame frShadowTumbleC = {9, 93, 306, 931, 419, 950};
constexpr Frame frShadowLeapUp = {21, 93, 198, 911, 298, 930};
constexpr Frame frShadowLeapTop = {15, 93, 299, 911, 421, 930};
constexpr Frame frShadowLeapDown = {9, 93, 422, 911, 535, 930};

// ---- Debris: by look, rising, turning, falling ----
constexpr Frame frDebrisARising = {0, 0, 617, 731, 626, 742};
constexpr Frame frDebrisATurning = {0, 0, 627, 741, 639, 746};
constexpr Frame frDebrisAFalling = {0, 0, 627, 731, 638, 740};
constexpr Frame frDebrisBRising = {0, 0, 617, 743, 626, 754};
constexpr Frame frDebrisBTurning = {0, 0, 617, 757, 630, 763};
constexpr Frame frDebrisBFalling = {0, 0, 627, 747, 638, 756};

// ---- Clouds, by shape ----
constexpr Frame frClouds[6] = {
    {0, 0, 0, 667, 55, 689},  {0, 0, 0, 690, 57, 714}, {0, 0, 0, 715, 22, 722},
    {0, 0, 23, 715, 39, 723}, {0, 0, 0, 724, 55, 743}, {0, 0, 0, 744, 57, 761},
};

// ---- The rocket's explosion and the railgun's beam, drawn mirrored ----
constexpr Frame frExplode[4] = {
    {-55, -57, 90, 1032, 200, 1145},
    {-66, -66, 201, 951, 332, 1082},
    {-75, -81, 333, 951, 482, 1112},
    {-75, -81, 483, 931, 632, 1092},
};
constexpr Frame frBeam[4] = {
    {-6, 0, 185, 871, 197, 1028},
    {-16, 0, 151, 871, 184, 1017},
    {-30, 0, 90, 883, 150, 1031},
    {-45, 0, 0, 883, 89, 1046},
};

// ---- Scenery, as wide as the scene, and the shotgun's scratch area ----
constexpr Frame frFarScenery = {0, 190, 0, 0, sceneRight, 135};
constexpr Frame frNearScenery = {0, 0, 0, 136, sceneRight, 546};
constexpr Frame frBlastArea = {0, 0, 0, 547, 59, 606};
// A clean copy of the scratch area, which wipes the pellet marks.
constexpr Frame frBlastClean = {0, 0, 0, 607, 59, 666};
