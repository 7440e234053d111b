// The real game's sound: SDL2_mixer plays the sound buffers, one channel
// each, and a fluidsynth synthesizer rendered into the mixer's music hook
// plays the tune.
#pragma once

#include "audio_backend.h"

namespace wb {

// The one SDL audio backend, for installAudioBackend.
AudioBackend* sdlAudioBackend();

// The soundfont the synthesizer loads: WOOLBLAST_SOUNDFONT if set, else the
// system's default General MIDI soundfont; empty when none can be read.
const char* chosenSoundfont();

} // namespace wb
