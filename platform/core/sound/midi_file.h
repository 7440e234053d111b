// The sequencer's check of a Standard MIDI File before it is handed to a
// backend: a file that fails it cannot be opened.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wb {

// A header chunk "MThd" of format 0, 1 or 2 with a nonzero division, then
// as many "MTrk" chunks as it announces, every chunk inside the file.
bool isStandardMidiFile(const uint8_t* data, size_t bytes);

} // namespace wb
