// The one sheep of the game: a woolly body, a black face, ears and legs,
// drawn from a pose. Sheep space: the sheep faces right, its rear touches
// x = 0 and the hooves of its near legs stand on y = 73 when the legs are
// straight, as in the standing frame.
#pragma once

#include "draw.h"

#include <cairo.h>

namespace art {

struct Leg {
    double swing = 0; // upper leg, degrees from straight down; + is forward
    double knee = 0;  // lower leg bent back from the upper leg, degrees
};

enum class Eye { Open, Closed, Wide, Narrow, Dizzy };

struct SheepPose {
    Leg nearHind, farHind, nearFront, farFront;
    double bodyX = 0, bodyY = 0; // body (with head and hips) moved
    double headX = 0, headY = 0; // head moved from its standing place
    double headTilt = 0;         // degrees, + is nose down
    double earDroop = 0;         // degrees, + hangs the ears lower
    double tailWag = 0;          // degrees
    Eye eye = Eye::Open;
    double lookX = 0, lookY = 0; // pupil moved inside the eye
    bool mouthOpen = false;
};

struct SheepStyle {
    Colour wool, woolShade, ink, eyeWhite;
    double outline = 2.0; // width of the outline outside the wool
    bool shaded = false;  // soft shading for the big pictures
};

extern const SheepStyle gameSheep;

void drawSheep(cairo_t* cr, const SheepPose& pose, const SheepStyle& style = gameSheep);

// The peeking head alone, looking out over a tuft of leaves: rise is how far
// it has come up (0 only the ears' tips, 1 the whole head).
struct PeekPose {
    double rise = 1;
    double earTwitch = 0; // degrees, the near ear flicks up
    Eye eye = Eye::Open;
    double lookX = 0;
    bool mouthOpen = false;
};
void drawPeek(cairo_t* cr, const PeekPose& pose);

} // namespace art
