// What the game reads from its command line.
#pragma once

#include "state/size_modes.h"

// The display size asked for this run: "--fullscreen" Super Size!,
// "--window" Large, the last of them winning. False when neither is there.
bool commandLineSizeMode(const char* commandLine, SizeMode* mode);
