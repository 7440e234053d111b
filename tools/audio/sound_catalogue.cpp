/*
 * Pairs each output file name with the function that makes its sound and a trim in decibels, in
 * the order callers go through them.
 */
#include "sounds.h"

namespace synth {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<SoundRecipe>& soundCatalogue()
{
    // The typing blip and the targeting tick repeat fast, so they sit lower.
    static const std::vector<SoundRecipe> catalogue{
        {"BLIP.wav", makeBlip, -8.0},     {"GLOW.wav", makeGlow, -1.0},      {"SWOOSH.wav", makeSwoosh, -1.0},
        {"CRASH.wav", makeCrash, 0.0},    {"BAA.wav", makeBaa, 0.0},         {"BAA2.wav", makeBaa2, 0.0},
        {"BAA3.wav", makeBaa3, 0.0},      {"LAUGH.wav", makeLaugh, 0.0},     {"GUNSHOT.wav", makeGunshot, 0.0},
        {"RIFLE.wav", makeRifle, 0.0},    {"RAILGUN.wav", makeRailgun, 0.0}, {"ROCKET.wav", makeRocket, 0.0},
        {"CHANGE.wav", makeChange, -3.0}, {"BOING.wav", makeBoing, -1.0},    {"DING.wav", makeDing, -2.0},
        {"TINK.wav", makeTink, -7.0},
    };
    return catalogue;
}

} // namespace synth
