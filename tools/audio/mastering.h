// The last step of every sound: no DC, no clicks at the ends, no dead tail,
// and one common loudness so no slot drowns another.
#pragma once

#include "signal.h"

namespace synth {

// The loudest 300 ms of every sound, as heard, sits at this level before its
// own trim.
constexpr double kLoudnessDb = -16.0;
// Nothing goes above this, so the file never clips.
constexpr double kCeilingDb = -1.0;

void master(Signal& signal, double trimDb);

} // namespace synth
