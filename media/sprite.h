// A picture cut from the showing screen's graphics pool, drawn clipped into
// the back buffer.
#pragma once

#include "state/scene.h"

#include <windows.h>

#include <cstdint>

class Sprite {
  public:
    Sprite();
    void setFrame(int32_t newMirrorOffsetX, int32_t newOffsetY, int32_t left, int32_t top, int32_t right,
                  int32_t bottom);
    HRESULT draw();
    bool isOffScreen() const;

    int32_t mirrorOffsetX;
    int32_t offsetY;
    int32_t srcLeft; // inclusive
    int32_t srcTop;
    int32_t srcRight; // inclusive
    int32_t srcBottom;
    int32_t x;
    int32_t y;
    uint8_t colorKeyed;
    uint8_t mirrored;
};

extern Sprite screenSprite1;
extern Sprite screenSprite2;
extern Sprite shadowSprites[sheepCount];
extern Sprite blastSprite;
