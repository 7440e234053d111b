// "Woolblast.cfg": the options, weapon, display size, music option and window
// centre, 32 packed little-endian bytes in the current directory.
#pragma once

void loadSettings();
void saveSettings();
