#include "mastering.h"

#include <algorithm>
#include <cmath>

#include "filter.h"

namespace synth {

namespace {

float fromDb(double db)
{
    return static_cast<float>(std::pow(10.0, db / 20.0));
}

void removeDc(Signal& signal)
{
    // A one-pole high-pass at about 10 Hz.
    const float pole = 0.9986f;
    float lastIn = 0.0f, lastOut = 0.0f;
    for (float& s : signal) {
        float out = s - lastIn + pole * lastOut;
        lastIn = s;
        lastOut = out;
        s = out;
    }
}

// Cuts what is 50 dB below the peak at the end, keeping a short margin.
void trimTail(Signal& signal)
{
    float floor = peakOf(signal) * 0.003f;
    size_t last = signal.size();
    while (last > 0 && std::fabs(signal[last - 1]) < floor)
        --last;
    signal.resize(std::min(signal.size(), last + static_cast<size_t>(samplesFor(0.005))));
}

void fadeEnds(Signal& signal)
{
    size_t in = std::min(signal.size(), static_cast<size_t>(samplesFor(0.0007)));
    size_t out = std::min(signal.size(), static_cast<size_t>(samplesFor(0.008)));
    for (size_t i = 0; i < in; ++i)
        signal[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i)
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / out;
}

// What the ear makes of it: rumble far below 150 Hz counts for little, so a
// boom is not turned down for the sake of its sub-bass.
Signal heard(const Signal& signal)
{
    Biquad weight;
    weight.highpass(150.0, 0.5);
    Signal out = signal;
    for (float& s : out)
        s = weight.process(s);
    return out;
}

} // namespace

void master(Signal& signal, double trimDb)
{
    removeDc(signal);
    trimTail(signal);
    fadeEnds(signal);
    float loudness = loudestRmsOf(heard(signal), 0.3);
    if (loudness <= 0.0f)
        return;
    scale(signal, fromDb(kLoudnessDb + trimDb) / loudness);
    float ceiling = fromDb(kCeilingDb);
    float peak = peakOf(signal);
    if (peak > ceiling)
        scale(signal, ceiling / peak);
}

} // namespace synth
