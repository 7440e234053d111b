// The four weapons: what a shot hits, the debris it throws, the sheep it
// knocks into the air and the effect it starts. A weapon is one row of
// weaponTable: adding one means a row here, a fire routine beside the
// others, its menu item, and its art and sound.
#pragma once

#include "media/sound_slots.h"
#include "state/globals.h"

#include <windows.h>

#include <cstdint>

struct WeaponInfo {
    UINT command;     // its menu item
    char key;         // the character that selects it
    int32_t cooldown; // frames until the next shot
    GameSound sound;  // played once the shot is done
    void (*fire)(int32_t x, int32_t y);
};

// Indexed by Weapon.
extern const WeaponInfo weaponTable[WeaponCount];

void fireWeapon(int32_t x, int32_t y);
bool hitTestSheep(int i, int32_t x, int32_t y);
int findSheepAt(int32_t x, int32_t y);
void spawnDebris(int32_t x, int32_t y, int32_t row);
void knockSheep(int i);
