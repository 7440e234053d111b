/*
 * Turns a cutoff and a q into difference-equation coefficients, then runs samples through them one
 * at a time. The setters write only coefficients and process writes only the history, so a filter
 * can be retuned mid-signal without losing its state. Both filter types pass their input through
 * until a setter is called.
 */
#include "filter.h"

#include <algorithm>
#include <cmath>

#include "signal.h"

namespace synth {

namespace {

// Keeps a swept filter below Nyquist, where the formulas fall apart.
double omegaOf(double freq)
{
    double clamped = std::clamp(freq, 10.0, 0.45 * kSampleRate);
    return 2.0 * kPi * clamped / kSampleRate;
}

} // namespace

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2)
{
    // Scaled so that a0 becomes 1, which lets process leave it out.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::lowpass(double freq, double q)
{
    double w = omegaOf(freq), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(double freq, double q)
{
    double w = omegaOf(freq), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(double freq, double q)
{
    double w = omegaOf(freq), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::process(float x)
{
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slot is filled first; the other way round, x1_ would be lost.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

void OnePole::lowpass(double freq)
{
    // At 3500 Hz this is about 0.39, so each sample closes 39% of the gap to the input.
    coeff_ = 1.0 - std::exp(-2.0 * kPi * std::max(1.0, freq) / kSampleRate);
}

float OnePole::process(float x)
{
    state_ += coeff_ * (x - state_);
    return static_cast<float>(state_);
}

} // namespace synth
