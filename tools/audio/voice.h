// A singing voice by formant synthesis: the harmonics of a glottal buzz are
// weighted by resonance peaks (the formants that make "m", "aa" or "eh"), and
// breath noise goes through the same resonances. Sheep and laughs are made
// from it by scores that move pitch, loudness and formants over time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "signal.h"

namespace synth {

struct Formant {
    double freq;  // Hz
    double width; // bandwidth in Hz
    double gain;
};

struct VoiceFrame {
    double pitch = 200.0; // fundamental, Hz
    double voice = 1.0;   // loudness of the buzz
    double breath = 0.0;  // loudness of the breath noise
    double tilt = 0.9;    // harmonic k is weighted k^-tilt: lower is brighter
    double jitter = 0.0;  // random pitch wobble, as a fraction of the pitch
    std::array<Formant, 4> formants{};
};

using VoiceScore = std::function<VoiceFrame(double t)>;

Signal sing(double seconds, const VoiceScore& score, uint32_t seed);

// Vowel shapes for a sheep-sized throat (higher than a person's).
std::array<Formant, 4> vowelM();
std::array<Formant, 4> vowelAa();
std::array<Formant, 4> vowelEh();
std::array<Formant, 4> vowelAh();
std::array<Formant, 4> blend(const std::array<Formant, 4>& a, const std::array<Formant, 4>& b, double amount);

} // namespace synth
