// A mono signal of float samples in -1..1 at one fixed rate, and the few
// operations every sound is put together with.
#pragma once

#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<float>;

int samplesFor(double seconds);
double timeOf(int sample);
Signal silence(double seconds);

// Adds src into dst starting at the given time, growing dst as needed.
void mixInto(Signal& dst, const Signal& src, double atSeconds, float gain = 1.0f);
void scale(Signal& signal, float gain);

float peakOf(const Signal& signal);
float rmsOf(const Signal& signal);
// The loudest stretch of the given length: what a listener judges a sound by.
float loudestRmsOf(const Signal& signal, double windowSeconds);

// Soft saturation for booms and blasts: loud without clipping.
void saturate(Signal& signal, float drive);

} // namespace synth
