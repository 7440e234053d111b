/*
 * Renders a score to samples in short blocks. The score is asked for one frame per block, at the
 * block's end, and pitch and harmonic loudness glide to it in straight lines from the previous
 * one. Summed sines make the buzz, while filtered noise makes the breath.
 */
#include "voice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "filter.h"
#include "noise.h"

namespace synth {

namespace {

constexpr int kBlock = 32;
constexpr int kMaxHarmonics = 80;
constexpr double kTopFrequency = 9000.0;
// Band-passed noise is far quieter than the buzz; this brings breath = 1 to
// about the loudness of voice = 1.
constexpr double kBreathLevel = 6.0;

// Each formant adds its full gain at its centre and half of it half a width away: a peak at 300
// Hz, 120 wide, with gain 1 adds 0.5 at 360 Hz.
double resonance(const std::array<Formant, 4>& formants, double freq)
{
    double sum = 0.015; // a little energy between the peaks keeps it a voice
    for (const Formant& f : formants) {
        if (f.gain <= 0.0)
            continue;
        double x = (freq - f.freq) / (0.5 * f.width);
        sum += f.gain / (1.0 + x * x);
    }
    return sum;
}

} // namespace

Signal sing(double seconds, const VoiceScore& score, uint32_t seed)
{
    Signal out = silence(seconds);
    Noise breathNoise(seed);
    Wander wobble(seed * 7919u + 13u, 35.0);
    std::array<Biquad, 4> breathFilters;
    // Harmonic loudness at the start and end of the current block; starting
    // from silence fades the first block in.
    std::vector<double> from(kMaxHarmonics + 1, 0.0), to(kMaxHarmonics + 1, 0.0);
    double phase = 0.0;
    // Starts the first glide at the true pitch; from zero it would swoop up.
    double pitchFrom = score(0.0).pitch;

    for (size_t start = 0; start < out.size(); start += kBlock) {
        // The last block may ask for a time slightly past the end, so scores must cope with that.
        VoiceFrame next = score(timeOf(static_cast<int>(start + kBlock)));
        for (int k = 1; k <= kMaxHarmonics; ++k) {
            double f = k * next.pitch;
            // At 250 Hz harmonics up to the 35th sound. One that crosses the limit fades over a
            // block and doesn't click.
            to[k] = f < kTopFrequency ? next.voice * std::pow(k, -next.tilt) * resonance(next.formants, f) : 0.0;
        }
        for (size_t i = 0; i < 4; ++i) {
            const Formant& f = next.formants[i];
            breathFilters[i].bandpass(f.freq, std::max(0.7, f.freq / std::max(30.0, f.width)));
        }
        size_t end = std::min(out.size(), start + kBlock);
        for (size_t n = start; n < end; ++n) {
            double blendIn = static_cast<double>(n - start) / kBlock;
            double pitch = pitchFrom + (next.pitch - pitchFrom) * blendIn;
            pitch *= 1.0 + next.jitter * wobble.next();
            phase += pitch / kSampleRate;
            // Phase counts cycles. Dropping whole ones is inaudible because every k is an integer.
            phase -= std::floor(phase);
            double buzz = 0.0;
            for (int k = 1; k <= kMaxHarmonics; ++k) {
                double amp = from[k] + (to[k] - from[k]) * blendIn;
                if (amp != 0.0)
                    buzz += amp * std::sin(2.0 * kPi * k * phase);
            }
            float white = breathNoise.white();
            double breath = 0.0;
            for (size_t i = 0; i < 4; ++i)
                breath += next.formants[i].gain * breathFilters[i].process(white);
            out[n] = static_cast<float>(buzz + kBreathLevel * next.breath * breath);
        }
        // The next block starts exactly where this one was heading, so there is no step between
        // them.
        from = to;
        pitchFrom = next.pitch;
    }
    return out;
}

std::array<Formant, 4> vowelM()
{
    return {{{300, 120, 1.0}, {1300, 300, 0.08}, {2600, 400, 0.04}, {3600, 500, 0.02}}};
}

std::array<Formant, 4> vowelAa()
{
    return {{{900, 160, 1.0}, {1550, 200, 0.7}, {2900, 300, 0.35}, {4100, 400, 0.15}}};
}

std::array<Formant, 4> vowelEh()
{
    return {{{650, 130, 1.0}, {2100, 220, 0.6}, {3000, 300, 0.35}, {4200, 400, 0.15}}};
}

std::array<Formant, 4> vowelAh()
{
    return {{{800, 150, 1.0}, {1250, 180, 0.6}, {2700, 300, 0.25}, {3800, 400, 0.1}}};
}

// Formants are paired by index. Amount 0 gives a and 1 gives b; halfway from "m" to "aa" the first
// peak sits at 600 Hz.
std::array<Formant, 4> blend(const std::array<Formant, 4>& a, const std::array<Formant, 4>& b, double amount)
{
    std::array<Formant, 4> mixed{};
    for (size_t i = 0; i < 4; ++i) {
        mixed[i].freq = a[i].freq + (b[i].freq - a[i].freq) * amount;
        mixed[i].width = a[i].width + (b[i].width - a[i].width) * amount;
        mixed[i].gain = a[i].gain + (b[i].gain - a[i].gain) * amount;
    }
    return mixed;
}

} // namespace synth
