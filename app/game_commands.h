// The commands that the menu, the keys and the frame step share: choosing a
// weapon, ending and starting a game, opening the about screen, and a
// click's place in the scene.
#pragma once

#include <windows.h>

#include <cstdint>

void selectWeapon(uint16_t newWeapon);
void endGame();
void openAboutScreen();
// A requested game starts once the game screen has slid in.
void startRequestedGame();
// A left click's client point (low and high 16 bits of lParam) in the
// 640x480 scene, for the display size that is showing.
POINT clientToScene(LPARAM lParam);
