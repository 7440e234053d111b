// "Woolblast.cfg": the options, weapon, display size, music option and window
// centre, 32 packed little-endian bytes (where it lives: settings_file.h).
#pragma once

#include "state/size_modes.h"

void loadSettings();
void saveSettings();
// Shows `mode` this run while the file keeps the stored size, until the
// player picks a size (sizeModeChosen).
void forceSizeMode(SizeMode mode);
void sizeModeChosen();
