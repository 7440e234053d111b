// The sample formats a static sound buffer is made in: what CreateSoundBuffer
// accepts, and what a pack checker holds a WAV file to.
#pragma once

#include <dsound.h>

namespace wb {

// PCM at 8 or 16 bits, mono or stereo, 8000 to 48000 samples a second, with
// block figures that agree with those.
bool isPlayableWaveFormat(const WAVEFORMATEX& format);

// The sizes a static buffer may have, in bytes.
constexpr DWORD smallestSoundBuffer = 4;
constexpr DWORD largestSoundBuffer = 0x0FFFFFFF;

} // namespace wb
