// The four weapons and the sound of changing between them.
#include <cmath>

#include "envelope.h"
#include "filter.h"
#include "noise.h"
#include "oscillator.h"
#include "room.h"
#include "sounds.h"

namespace synth {

namespace {

// The common core of a blast: a noise burst that darkens as it dies, over a
// thump whose pitch drops.
Signal blast(double length, double brightness, double tau, double thumpFrom, double thumpTo, uint32_t seed)
{
    Signal out = silence(length);
    Noise noise(seed);
    Wander rumble(seed + 1, 60.0);
    Oscillator thump;
    Biquad darken, body;
    for (size_t n = 0; n < out.size(); ++n) {
        double t = timeOf(static_cast<int>(n));
        if (n % 16 == 0) {
            double cutoff = 300.0 + brightness * decay(t, tau * 0.6);
            darken.lowpass(cutoff, 0.7);
            body.bandpass(180.0 + 0.1 * cutoff, 0.8);
        }
        float white = noise.white();
        double level = strike(t, 0.0008, tau * 0.3) + 0.5 * decay(t, tau);
        double burst = (darken.process(white) + 1.5 * body.process(white)) * level;
        double low = thump.sine(thumpTo + (thumpFrom - thumpTo) * decay(t, 0.04)) * strike(t, 0.002, tau * 0.35);
        // The last quarter fades out, so the tail never stops short.
        double fade = swell(t, 0.0, 0.25 * length, length);
        out[n] = static_cast<float>((2.6 * burst * (1.0 + 0.5 * rumble.next()) + 0.5 * low) * fade);
    }
    return out;
}

Signal ping(double freq, double tau, double length)
{
    Signal out = silence(length);
    Oscillator osc;
    for (size_t n = 0; n < out.size(); ++n)
        out[n] = osc.sine(freq) * strike(timeOf(static_cast<int>(n)), 0.0004, tau);
    return out;
}

// A short burst of band-passed noise: the body of a click.
Signal tick(double freq, double q, double tau, uint32_t seed)
{
    Signal out = silence(tau * 6.0);
    Noise noise(seed);
    Biquad band;
    band.bandpass(freq, q);
    for (size_t n = 0; n < out.size(); ++n) {
        out[n] = band.process(noise.white()) * strike(timeOf(static_cast<int>(n)), 0.0003, tau);
    }
    return out;
}

} // namespace

Signal makeGunshot()
{
    // The shotgun: a sharp report on top of a wide, heavy boom that rolls off
    // across the pasture.
    // The report goes on after the saturation, which would flatten it.
    Signal out = blast(0.9, 6000.0, 0.22, 140.0, 48.0, 51);
    saturate(out, 1.3f);
    mixInto(out, tick(2200, 0.6, 0.007, 53), 0.0, 3.5f);
    mixInto(out, tick(700, 1.0, 0.03, 54), 0.0, 2.0f);
    return withRoom(out, 0.6, 0.45, 0.4f, 0.55);
}

Signal makeRifle()
{
    // The sniper rifle: a sharp supersonic crack, a short bark, and a far-off
    // echo coming back from the hills.
    Signal out = silence(0.5);
    Noise noise(61);
    Biquad crackFilter, barkFilter;
    crackFilter.highpass(2500, 0.7);
    barkFilter.bandpass(1400, 1.1);
    for (size_t n = 0; n < out.size(); ++n) {
        double t = timeOf(static_cast<int>(n));
        float white = noise.white();
        double crack = crackFilter.process(white) * strike(t, 0.0002, 0.004) * 2.5;
        double bark = barkFilter.process(white) * strike(t, 0.001, 0.035) * 3.0;
        out[n] = static_cast<float>(crack + bark);
    }
    mixInto(out, blast(0.4, 2500.0, 0.08, 110.0, 60.0, 62), 0.0, 0.5f);
    Signal echo = out;
    Biquad far;
    far.lowpass(1800, 0.7);
    for (float& s : echo)
        s = far.process(s);
    mixInto(out, echo, 0.16, 0.25f);
    mixInto(out, echo, 0.31, 0.1f);
    saturate(out, 1.5f);
    return withRoom(out, 0.5, 0.5, 0.3f, 0.4);
}

Signal makeRailgun()
{
    // A capacitor whine climbing fast, then the discharge: a bright zap that
    // falls away in a ringing "pyoww".
    const double charge = 0.32;
    Signal out = silence(1.1);
    Oscillator whine, whine2, trem, zap, zapMod;
    Noise noise(71);
    Biquad crackle;
    crackle.bandpass(3500, 1.5);
    for (size_t n = 0; n < out.size(); ++n) {
        double t = timeOf(static_cast<int>(n));
        double sum = 0.0;
        if (t < charge) {
            double x = t / charge;
            double freq = 180.0 * std::pow(12.0, x);
            double flutter = 0.6 + 0.4 * trem.sine(12.0 + 40.0 * x);
            sum += (0.5 * whine.saw(freq) + 0.5 * whine2.sine(freq * 1.5)) * x * flutter * 1.1;
        } else {
            double z = t - charge;
            double freq = 250.0 + 2600.0 * decay(z, 0.12);
            double fm = 1.0 + 0.6 * zapMod.sine(freq * 1.41) * decay(z, 0.2);
            sum += zap.sine(freq * fm) * strike(z, 0.001, 0.22);
            sum += crackle.process(noise.white()) * strike(z, 0.0005, 0.05) * 3.0;
        }
        out[n] = static_cast<float>(sum);
    }
    mixInto(out, blast(0.4, 3000.0, 0.1, 120.0, 50.0, 72), charge, 0.6f);
    return withRoom(out, 0.55, 0.3, 0.3f, 0.35);
}

Signal makeRocket()
{
    // The launcher: a hissing whoosh as the rocket leaves, then a big,
    // rumbling explosion.
    const double flight = 0.38;
    Signal out = silence(flight);
    Noise noise(81);
    Biquad band, hiss;
    hiss.highpass(4000, 0.7);
    for (size_t n = 0; n < out.size(); ++n) {
        double t = timeOf(static_cast<int>(n));
        if (n % 16 == 0)
            band.bandpass(500.0 * std::pow(6.0, t / flight), 2.0);
        float white = noise.white();
        double level = strike(t, 0.02, 10.0) * (0.2 + 0.3 * t / flight);
        out[n] = static_cast<float>((band.process(white) * 1.4 + hiss.process(white) * 0.2) * level);
    }
    mixInto(out, blast(0.9, 4500.0, 0.3, 100.0, 35.0, 82), flight - 0.01, 1.0f);
    saturate(out, 1.6f);
    mixInto(out, tick(1500, 0.6, 0.012, 83), flight - 0.01, 3.0f);
    return withRoom(out, 0.65, 0.45, 0.4f, 0.45);
}

Signal makeChange()
{
    // Click-clack: a light latch, then the heavier slide coming home.
    Signal out = silence(0.3);
    mixInto(out, tick(3200, 2.0, 0.004, 91), 0.0, 1.2f);
    mixInto(out, ping(3700, 0.012, 0.08), 0.0, 0.25f);
    mixInto(out, ping(5150, 0.008, 0.06), 0.0, 0.15f);
    mixInto(out, tick(1300, 1.5, 0.008, 92), 0.13, 1.5f);
    mixInto(out, ping(1850, 0.02, 0.12), 0.13, 0.3f);
    mixInto(out, ping(2760, 0.014, 0.1), 0.13, 0.2f);
    mixInto(out, ping(190, 0.025, 0.12), 0.13, 0.5f);
    return withRoom(out, 0.2, 0.6, 0.15f, 0.12);
}

} // namespace synth
