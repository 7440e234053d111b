// The synthesizer reads soundfonts through the layer's own files: ordinary
// files only (a pipe or a device of that name is refused without waiting on
// it), opened close-on-exec so no program the game starts inherits one.
#pragma once

#include <fluidsynth.h>

#include <string>

namespace wb {

// True for a path that names an ordinary file we may read.
bool isSoundfontFile(const std::string& path);
// Puts a loader reading through those files ahead of the synthesizer's own.
void useSoundfontFiles(fluid_settings_t* settings, fluid_synth_t* synth);

} // namespace wb
