// The intro's sounds: a typing blip, the emblem's glow, and the prohibition
// sign's swoosh and crash.
#include <cmath>

#include "envelope.h"
#include "filter.h"
#include "noise.h"
#include "oscillator.h"
#include "room.h"
#include "sounds.h"

namespace synth {

Signal makeBlip()
{
    // A soft, short square-ish tick with a hint of pitch drop, like a
    // terminal's key click.
    Signal out = silence(0.05);
    Oscillator osc;
    OnePole soften;
    soften.lowpass(3500);
    for (size_t n = 0; n < out.size(); ++n) {
        double t = timeOf(static_cast<int>(n));
        double freq = 1250.0 - 2500.0 * t;
        out[n] = soften.process(osc.pulse(freq, 0.3) * strike(t, 0.0015, 0.011));
    }
    return out;
}

Signal makeGlow()
{
    // The emblem lights up in a third of a second: an A-major shimmer swells
    // and opens up, climbs a little and glitters while it shines.
    const double length = 1.2;
    constexpr double notes[] = {220.0, 277.18, 329.63, 440.0, 554.37, 659.26};
    Signal out = silence(length);
    Oscillator voices[6][2];
    Biquad brighten;
    for (size_t n = 0; n < out.size(); ++n) {
        double t = timeOf(static_cast<int>(n));
        double climb = std::pow(2.0, (t / length) * 2.0 / 12.0);
        if (n % 32 == 0)
            brighten.lowpass(600.0 + 5000.0 * std::min(1.0, t / 0.35), 1.2);
        double sum = 0.0;
        for (int v = 0; v < 6; ++v) {
            sum += voices[v][0].saw(notes[v] * climb * 1.003) + voices[v][1].saw(notes[v] * climb * 0.997);
        }
        out[n] = brighten.process(static_cast<float>(sum / 12.0)) * swell(t, 0.3, 0.7, length);
    }
    Noise sparkleTimes(77);
    for (int i = 0; i < 14; ++i) {
        double at = 0.15 + 0.8 * sparkleTimes.uniform();
        double freq = 1760.0 * std::pow(2.0, std::floor(sparkleTimes.uniform() * 4.0) * 4.0 / 12.0);
        Signal ping = silence(0.25);
        Oscillator osc;
        for (size_t n = 0; n < ping.size(); ++n) {
            ping[n] = osc.sine(freq) * strike(timeOf(static_cast<int>(n)), 0.002, 0.05);
        }
        mixInto(out, ping, at, 0.12f);
    }
    return withRoom(out, 0.65, 0.3, 0.5f, 0.4);
}

Signal makeSwoosh()
{
    // The sign closing in from the edges for two and a half seconds: rushing
    // air whose band sweeps up and grows louder, beating faster and faster as
    // the ring spins closer, and stopping just as the crash takes over.
    const double length = 2.5;
    Signal out = silence(length);
    Noise noise(31);
    Biquad band, body;
    Oscillator spin;
    for (size_t n = 0; n < out.size(); ++n) {
        double t = timeOf(static_cast<int>(n));
        double x = t / length;
        double sweep = 200.0 * std::pow(15.0, x);
        if (n % 16 == 0) {
            band.bandpass(sweep, 2.5);
            body.bandpass(sweep * 0.5, 1.5);
        }
        float white = noise.white();
        double beat = 0.65 + 0.35 * spin.sine(3.0 + 14.0 * x);
        double level = (0.15 + 0.85 * std::pow(x, 1.6)) * beat * swell(t, 0.08, 0.05, length);
        out[n] = static_cast<float>((band.process(white) + 0.6f * body.process(white)) * level);
    }
    return out;
}

Signal makeCrash()
{
    // A heavy metal sign slamming into the ground: a deep thud, a burst of
    // grit, a clang of inharmonic partials that beat, and two small bounces.
    const double length = 1.3;
    Signal hit = silence(length);
    Noise noise(41);
    Oscillator thud;
    Biquad grit;
    grit.lowpass(2500, 0.7);
    constexpr double partials[] = {1.0, 2.32, 3.07, 4.53, 5.93, 7.41, 8.9};
    constexpr double decays[] = {0.9, 0.6, 0.55, 0.4, 0.3, 0.22, 0.15};
    Oscillator clang[7][2];
    for (size_t n = 0; n < hit.size(); ++n) {
        double t = timeOf(static_cast<int>(n));
        double sum = thud.sine(45.0 + 90.0 * decay(t, 0.05)) * decay(t, 0.16) * 0.6;
        sum += grit.process(noise.white()) * (strike(t, 0.001, 0.06) + 0.3 * decay(t, 0.25)) * 1.6;
        for (int p = 0; p < 7; ++p) {
            double freq = 196.0 * partials[p];
            sum += 0.12 * (clang[p][0].sine(freq) + clang[p][1].sine(freq * 1.006)) * strike(t, 0.001, decays[p]);
        }
        hit[n] = static_cast<float>(sum) * swell(t, 0.0, 0.3, length);
    }
    Signal out = hit;
    Signal bounce(hit.begin(), hit.begin() + samplesFor(0.4));
    for (size_t i = 0; i < bounce.size(); ++i)
        bounce[i] *= decay(timeOf(static_cast<int>(i)), 0.08);
    mixInto(out, bounce, 0.19, 0.35f);
    mixInto(out, bounce, 0.31, 0.15f);
    saturate(out, 1.8f);
    return withRoom(out, 0.7, 0.35, 0.45f, 0.45);
}

} // namespace synth
