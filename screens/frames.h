// Where every picture of the intro and the about screen lies in its pool,
// the splash pool and the about pool: plain data, as game/frames.h, which
// the art tools draw by too.
#pragma once

#include "game/frames.h"

// ---- The splash pool ----
constexpr Frame frSheepCalm = {0, 0, 0, 0, 279, 277};
constexpr Frame frSheepBleating = {0, 0, 280, 0, 559, 277};
// The emblem's six glowing frames, P1 to P6.
constexpr Frame frEmblem[6] = {
    {0, 0, 0, 278, 211, 517}, {0, 0, 212, 278, 423, 517}, {0, 0, 424, 278, 635, 517},
    {0, 0, 0, 519, 211, 759}, {0, 0, 212, 519, 423, 759}, {0, 0, 424, 519, 635, 759},
};
constexpr Frame frTitle = {0, 0, 0, 760, 539, 874};

// ---- The about pool: the ten pictures, two a row, and the small one ----
constexpr Frame frAboutPictures[10] = {
    {0, 0, 0, 0, 249, 299},     {0, 0, 250, 0, 499, 299},     {0, 0, 0, 300, 249, 599},  {0, 0, 250, 300, 499, 599},
    {0, 0, 0, 600, 249, 899},   {0, 0, 250, 600, 499, 899},   {0, 0, 0, 900, 249, 1199}, {0, 0, 250, 900, 499, 1199},
    {0, 0, 0, 1200, 249, 1499}, {0, 0, 250, 1200, 499, 1499},
};
constexpr Frame frSmallPicture = {0, 0, 525, 1, 624, 90};
