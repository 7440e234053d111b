// The pasture: the game screen's objects, loading it, starting a game and one
// frame of the scene.
#pragma once

#include <windows.h>

#include <cstdint>

constexpr int32_t rowGroundY[3] = {160, 240, 330};

// The speed a sheep or a piece of debris leaves at, for a launch at `vy`:
// Low Gravity triples it.
int32_t launchSpeed(int32_t vy);

extern RECT skyRect;
extern RECT grassRect;
extern RECT blastRestoreRect;
// The three above as they start.
void resetWorldRects();
extern int32_t blastFrames; // frames the pellet pattern still shows; -1 none

// The showing screen's resources are released first, by the caller.
bool loadGameScreen();
void startGame();
void gameFrame();
void drawSheepRow(int32_t row);
void drawSheepShadows();
