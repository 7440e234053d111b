// The real game's sound: SDL2_mixer plays the sound buffers, one channel
// each, and a fluidsynth synthesizer rendered into the mixer's music hook
// plays the tune.
#pragma once

#include "audio_backend.h"

namespace wb {

// The one SDL audio backend, for installAudioBackend.
AudioBackend* sdlAudioBackend();

// The soundfont the synthesizer loads: WOOLBLAST_SOUNDFONT if it names a
// readable file, else the system's default General MIDI soundfont; empty
// when there is none.
const char* chosenSoundfont();
// True once the synthesizer has finished loading its soundfont (or has none
// to load); tunes are silent and stand still until then.
bool synthesizerReady();

} // namespace wb
