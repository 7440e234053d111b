// The game's sound on the page: Web Audio plays the sound buffers, and the
// tunes come rendered ahead of time (tools/web/page_tunes.sh), found by the
// MIDI file's own bytes (tune_name.h).
#pragma once

#include "audio_backend.h"

namespace wb {

// The one web audio backend, for installAudioBackend.
AudioBackend* webAudioBackend();

} // namespace wb
