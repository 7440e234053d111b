// The commands that the menu, the keys and the frame step share: choosing a
// weapon, ending and starting a game, opening the about screen.
#pragma once

#include "state/globals.h"

void selectWeapon(Weapon newWeapon);
void endGame();
void openAboutScreen();
// A requested game starts once the game screen has slid in.
void startRequestedGame();
