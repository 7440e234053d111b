// The synthesizer's settings, as the game plays its tunes; the tunes the page
// plays are rendered ahead of time with the same, so they sound alike.
#pragma once

#include <fluidsynth.h>

namespace wb {

// Settings for a synthesizer at `rate` frames a second; null when fluidsynth
// cannot make them.
inline fluid_settings_t* newSynthSettings(int rate)
{
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings)
        return nullptr;
    fluid_settings_setnum(settings, "synth.sample-rate", rate);
    // The synthesizer's own level is far below the sound effects'.
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    return settings;
}

} // namespace wb
