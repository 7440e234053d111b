// A rubber sheep's bounce and the targeting computer's tick and chime.
#include <cmath>

#include "envelope.h"
#include "filter.h"
#include "noise.h"
#include "oscillator.h"
#include "room.h"
#include "sounds.h"

namespace synth {

Signal makeBoing()
{
    // "Boyoyoyoing": a twangy spring struck sharp, its pitch dropping to its note
    // and then wobbling with a vibrato that slows and dies away; a sweeping band
    // gives it its "oi" vowel.
    const double length = 0.9;
    Signal out = silence(length);
    Oscillator body, twang, wobble;
    Biquad vowel;
    for (size_t n = 0; n < out.size(); ++n) {
        double t = timeOf(static_cast<int>(n));
        double wob = wobble.sine(13.0 - 5.0 * t) * decay(t, 0.4);
        double freq = 150.0 * (1.0 + 0.8 * decay(t, 0.025)) * (1.0 + 0.28 * wob) * (1.0 + 0.15 * t);
        if (n % 16 == 0)
            vowel.bandpass(700.0 + 500.0 * wob, 2.0);
        double raw = body.triangle(freq) + 0.6 * twang.saw(freq * 2.0);
        double shaped = 0.6 * raw + 1.4 * vowel.process(static_cast<float>(raw));
        out[n] = static_cast<float>(shaped * strike(t, 0.003, 0.3));
    }
    return out;
}

Signal makeDing()
{
    // The lock chime: two quick bell tones a fifth apart, "di-ding".
    const double length = 0.95;
    Signal out = silence(length);
    auto bell = [](double freq, double length) {
        Signal tone = silence(length);
        Oscillator carrier, modulator, octave;
        for (size_t n = 0; n < tone.size(); ++n) {
            double t = timeOf(static_cast<int>(n));
            // A touch of frequency modulation gives the strike its metallic edge.
            double mod = decay(t, 0.15) * modulator.sine(freq * 3.5);
            tone[n] = static_cast<float>(
                (carrier.sine(freq * (1.0 + 0.5 * mod)) + 0.3 * octave.sine(freq * 2.0) * decay(t, 0.12)) *
                strike(t, 0.001, 0.16));
        }
        return tone;
    };
    mixInto(out, bell(1318.5, 0.8), 0.0, 0.7f);
    mixInto(out, bell(1975.5, 0.85), 0.085, 0.9f);
    return withRoom(out, 0.4, 0.3, 0.25f, 0.3);
}

Signal makeTink()
{
    // The targeting computer's tick: a tiny bright tick, short enough to
    // repeat every frame without blurring.
    Signal out = silence(0.032);
    Oscillator high, higher;
    Noise noise(111);
    Biquad click;
    click.highpass(5000, 0.7);
    for (size_t n = 0; n < out.size(); ++n) {
        double t = timeOf(static_cast<int>(n));
        double tone = (high.sine(2900.0) + 0.5 * higher.sine(4350.0)) * strike(t, 0.0006, 0.006);
        out[n] = static_cast<float>(tone + 0.5 * click.process(noise.white()) * strike(t, 0.0002, 0.0015));
    }
    return out;
}

} // namespace synth
