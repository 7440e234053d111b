// The four weapons: what a shot hits, the debris it throws, the sheep it
// knocks into the air and the effect it starts.
#pragma once

#include <cstdint>

void fireWeapon(int32_t x, int32_t y);
bool hitTestSheep(int i, int32_t x, int32_t y);
int findSheepAt(int32_t x, int32_t y);
void spawnDebris(int32_t x, int32_t y, int32_t row);
void knockSheep(int i);
