// Every sound of the game, each made from nothing but code, and the list of
// files they are written to.
#pragma once

#include <vector>

#include "signal.h"

namespace synth {

// The intro's sounds.
Signal makeBlip();
Signal makeGlow();
Signal makeSwoosh();
Signal makeCrash();

// The sheep: three bleats and the laugh at the end of a game.
Signal makeBaa();
Signal makeBaa2();
Signal makeBaa3();
Signal makeLaugh();

// The weapons.
Signal makeGunshot();
Signal makeRifle();
Signal makeRailgun();
Signal makeRocket();
Signal makeChange();

// Rubber sheep and the targeting computer.
Signal makeBoing();
Signal makeDing();
Signal makeTink();

struct SoundRecipe {
    const char* file;
    Signal (*make)();
    double trimDb; // loudness against the common level
};

const std::vector<SoundRecipe>& soundCatalogue();

} // namespace synth
