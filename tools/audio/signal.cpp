/*
 * Converts between seconds and samples, and mixes, scales, measures and saturates sample buffers.
 * The functions that change a signal do so in place, while the measuring ones only read it and
 * give 0 for an empty signal.
 */
#include "signal.h"

#include <algorithm>
#include <cmath>

namespace synth {

int samplesFor(double seconds)
{
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

double timeOf(int sample)
{
    return static_cast<double>(sample) / kSampleRate;
}

Signal silence(double seconds)
{
    return Signal(static_cast<size_t>(std::max(0, samplesFor(seconds))), 0.0f);
}

void mixInto(Signal& dst, const Signal& src, double atSeconds, float gain)
{
    // A negative time counts as 0, so src is moved to the start, not cut.
    size_t start = static_cast<size_t>(std::max(0, samplesFor(atSeconds)));
    if (dst.size() < start + src.size())
        dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i)
        dst[start + i] += gain * src[i];
}

void scale(Signal& signal, float gain)
{
    for (float& s : signal)
        s *= gain;
}

float peakOf(const Signal& signal)
{
    float peak = 0.0f;
    for (float s : signal)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

float rmsOf(const Signal& signal)
{
    if (signal.empty())
        return 0.0f;
    double sum = 0.0;
    for (float s : signal)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / signal.size()));
}

// Slides a sum of squares along the signal, adding the sample that enters and taking off the one
// that leaves, so the cost does not grow with the window. A signal no longer than the window is
// averaged over its own length.
float loudestRmsOf(const Signal& signal, double windowSeconds)
{
    size_t window = static_cast<size_t>(samplesFor(windowSeconds));
    if (signal.size() <= window)
        return rmsOf(signal);
    double sum = 0.0;
    for (size_t i = 0; i < window; ++i)
        sum += static_cast<double>(signal[i]) * signal[i];
    double loudest = sum;
    for (size_t i = window; i < signal.size(); ++i) {
        sum += static_cast<double>(signal[i]) * signal[i];
        sum -= static_cast<double>(signal[i - window]) * signal[i - window];
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, loudest) / window));
}

void saturate(Signal& signal, float drive)
{
    // Dividing by this maps an input of 1 back to 1, so drive must not be 0. At drive 1.8, 0.5
    // becomes about 0.76.
    float norm = std::tanh(drive);
    for (float& s : signal)
        s = std::tanh(drive * s) / norm;
}

} // namespace synth
