// Writes a tune as a Standard MIDI File of format 1: a conductor track with
// the tempo and metre, then one track per instrument. Every track ends with
// its end-of-track event exactly at the tune's length, so a player that loops
// at the end finds no gap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tune.h"

namespace tune {

std::vector<uint8_t> encodeMidi(const Tune& tune);
bool writeMidi(const std::string& path, const Tune& tune);

} // namespace tune
