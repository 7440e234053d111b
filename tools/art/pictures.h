// The drawing of each pool: every frame of the pool's table gets its picture.
#pragma once

#include "draw.h"
#include "image.h"

namespace art {

void drawSheepFrames(Image& pool);
void drawScenery(Image& pool);
void drawGameEffects(Image& pool);
void drawSplashPool(Image& pool);
void drawAboutPool(Image& pool);

// The whole pool of one screen, drawn.
Image drawPool(PoolId id);

} // namespace art
