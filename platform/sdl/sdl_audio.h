// The real game's sound: SDL2_mixer plays the sound buffers, one channel
// each, and the tune comes into the mixer's music hook from a fluidsynth
// synthesizer, rendered ahead on a thread of its own.
#pragma once

#include "audio_backend.h"

namespace wb {

// The one SDL audio backend, for installAudioBackend.
AudioBackend* sdlAudioBackend();

// True while a device that stopped answering is still being closed: SDL's
// audio must then not be shut down (it would wait for that device too).
bool soundStillClosing();

// The soundfont the synthesizer loads: WOOLBLAST_SOUNDFONT if it names a
// readable file, else the system's default General MIDI soundfont; empty
// when there is none.
const char* chosenSoundfont();
// False while the synthesizer is being made for a tune and loads its
// soundfont; the tune is silent and stands still until then.
bool synthesizerReady();
// Tunes longer than this are played live instead of rendered ahead, from the
// next tune opened on (for a test).
void limitRenderedTunes(double seconds);
// Frames of the open tune rendered ahead so far: none until it first plays
// (for a test).
long renderedTuneFrames();

} // namespace wb
