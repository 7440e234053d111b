// "Woolblast.cfg": the options, weapon, display size, music option and window
// centre, 32 packed little-endian bytes (where it lives: settings_file.h).
#pragma once

#include <cstdint>

void loadSettings();
void saveSettings();
// Shows `mode` this run while the file keeps the stored size, until the
// player picks a size (sizeModeChosen).
void forceSizeMode(uint16_t mode);
void sizeModeChosen();
