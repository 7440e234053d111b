// Writes a signal as a RIFF WAVE file: 16-bit PCM, mono.
#pragma once

#include <string>

#include "signal.h"

namespace synth {

bool writeWav(const std::string& path, const Signal& signal);

} // namespace synth
