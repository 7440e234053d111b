// The sheep's voices. A bleat is a nasal "m" opening into a wide vowel that
// quavers: loudness and pitch flutter together a few times a second, which
// is what makes it a sheep and not a person. The mouth stays open for 0.6 s
// on screen, so each bleat says most of what it has to say in that time.
#include <cmath>

#include "envelope.h"
#include "sounds.h"
#include "voice.h"

namespace synth {

namespace {

// 0..1, rising and falling `rate` times a second from `from` on.
double quaver(double t, double from, double rate)
{
    if (t < from)
        return 0.0;
    return 0.5 - 0.5 * std::cos(2.0 * kPi * rate * (t - from));
}

// A sheep's throat: brighter than a person's (the harmonics fall off more
// gently), a little unsteady, and breathy.
VoiceFrame sheepFrame(double t, double pitch, const std::array<Formant, 4>& vowel)
{
    VoiceFrame frame;
    frame.pitch = pitch;
    frame.formants = vowel;
    frame.tilt = 0.7;
    frame.jitter = 0.012;
    frame.breath = 0.06 + 0.02 * std::sin(t * 31.0);
    return frame;
}

// A closed mouth hums more quietly than an open one bleats.
double mouth(double open)
{
    return 0.35 + 0.65 * open;
}

} // namespace

Signal makeBaa()
{
    // The everyday ewe: "mbaaa-a-a-ah", rising a little, then sagging.
    const Curve pitch{{0.0, 205}, {0.11, 250}, {0.48, 240}, {0.74, 205}, {0.83, 190}};
    const Curve open{{0.0, 0.0}, {0.045, 0.0}, {0.14, 1.0}, {0.65, 0.9}, {0.83, 0.55}};
    return sing(
        0.85,
        [&](double t) {
            double q = quaver(t, 0.19, 7.2);
            VoiceFrame frame =
                sheepFrame(t, pitch.at(t) * (1.0 + 0.06 * (q - 0.5)), blend(vowelM(), vowelAa(), open.at(t)));
            frame.voice = swell(t, 0.04, 0.16, 0.85) * (1.0 - 0.6 * q) * mouth(open.at(t));
            return frame;
        },
        101);
}

Signal makeBaa2()
{
    // The lamb: a high, quick "meh-eh-eh-eh?" that curls up at the end.
    const Curve pitch{{0.0, 430}, {0.08, 500}, {0.45, 470}, {0.58, 455}, {0.70, 560}};
    const Curve open{{0.0, 0.0}, {0.035, 0.0}, {0.10, 1.0}, {0.7, 1.0}};
    return sing(
        0.72,
        [&](double t) {
            double q = quaver(t, 0.12, 10.0);
            std::array<Formant, 4> vowel = blend(vowelM(), vowelEh(), open.at(t));
            for (Formant& f : vowel)
                f.freq *= 1.12; // a smaller throat
            VoiceFrame frame = sheepFrame(t, pitch.at(t) * (1.0 + 0.07 * (q - 0.5)), vowel);
            frame.voice = swell(t, 0.03, 0.12, 0.72) * (1.0 - 0.7 * q) * mouth(open.at(t));
            frame.tilt = 0.8;
            return frame;
        },
        202);
}

Signal makeBaa3()
{
    // The old ram: a long, gravelly "BAAAAH-uh" that sinks in disgust. An
    // octave-down copy under it is the growl.
    const Curve pitch{{0.0, 125}, {0.13, 150}, {0.52, 135}, {0.86, 105}, {1.03, 88}};
    const Curve open{{0.0, 0.0}, {0.05, 0.0}, {0.17, 1.0}, {0.78, 1.0}, {1.03, 0.5}};
    auto score = [&](double t, double octave) {
        double q = quaver(t, 0.26, 5.5);
        VoiceFrame frame =
            sheepFrame(t, octave * pitch.at(t) * (1.0 + 0.09 * (q - 0.5)), blend(vowelM(), vowelAh(), open.at(t)));
        // A catch in the throat just before the end: "BAAAAH-uh".
        double hiccup = 1.0 - 0.9 * swell(t - 0.78, 0.03, 0.03, 0.09);
        frame.voice = swell(t, 0.05, 0.22, 1.05) * (1.0 - 0.55 * q) * mouth(open.at(t)) * hiccup;
        frame.jitter = 0.025;
        frame.breath = 0.1 * (1.0 - 0.5 * q);
        frame.tilt = 0.75;
        return frame;
    };
    Signal voice = sing(
        1.05, [&](double t) { return score(t, 1.0); }, 303);
    Signal growl = sing(
        1.05, [&](double t) { return score(t, 0.5); }, 304);
    mixInto(voice, growl, 0.0, 0.45f);
    return voice;
}

Signal makeLaugh()
{
    // "Hah-hah-hah-hah-ha-haaa-a-a": breathy syllables that tumble downhill,
    // then one last bleating "haaa".
    constexpr double starts[] = {0.0, 0.15, 0.29, 0.42, 0.54, 0.66, 0.80};
    constexpr double pitches[] = {360, 340, 325, 305, 290, 280, 300};
    constexpr int syllables = 7;
    const double length = 1.75;
    return sing(
        length,
        [&](double t) {
            int s = 0;
            while (s + 1 < syllables && t >= starts[s + 1])
                ++s;
            double local = t - starts[s];
            bool last = s == syllables - 1;
            double voiced = last ? swell(local - 0.03, 0.03, 0.35, length - starts[s] - 0.03)
                                 : swell(local - 0.03, 0.015, 0.05, 0.095);
            double q = last ? quaver(local, 0.15, 6.5) : 0.0;
            double drop = last ? Curve{{0.0, 1.0}, {0.3, 1.0}, {0.95, 0.78}}.at(local) : 1.0 - 0.4 * local;
            VoiceFrame frame = sheepFrame(t, pitches[s] * drop * (1.0 + 0.04 * (q - 0.5)), vowelAh());
            frame.voice = voiced * (1.0 - 0.55 * q);
            // The "h": breath alone before each vowel.
            frame.breath = 0.3 * swell(local, 0.008, 0.03, 0.055) + 0.1 * voiced;
            frame.tilt = 0.85;
            return frame;
        },
        404);
}

} // namespace synth
