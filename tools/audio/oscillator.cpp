/*
 * Each waveform is computed from a phase counted in cycles, which advance moves on for the next
 * sample. Saw and pulse then smooth their jumps with blep, whose reach is one phase step on either
 * side.
 */
#include "oscillator.h"

#include <cmath>

#include "signal.h"

namespace synth {

namespace {

// The polynomial correction that rounds off a step at phase 0.
double blep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        // At t = 0 this is -1, which lifts the saw from -1 to 0, the middle of its jump; one step
        // later it has faded to 0.
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

double Oscillator::advance(double freq)
{
    double now = phase_;
    phase_ += freq / kSampleRate;
    // Using floor also wraps negative frequencies and steps longer than a cycle.
    phase_ -= std::floor(phase_);
    return now;
}

float Oscillator::sine(double freq)
{
    return static_cast<float>(std::sin(2.0 * kPi * advance(freq)));
}

float Oscillator::triangle(double freq)
{
    double p = advance(freq);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

float Oscillator::saw(double freq)
{
    double dt = std::fabs(freq) / kSampleRate;
    double p = advance(freq);
    return static_cast<float>(2.0 * p - 1.0 - blep(p, dt));
}

float Oscillator::pulse(double freq, double duty)
{
    double dt = std::fabs(freq) / kSampleRate;
    double p = advance(freq);
    double value = p < duty ? 1.0 : -1.0;
    // Moves the falling edge to phase 0, where blep expects it: with duty 0.3, p = 0.3 gives 1.0,
    // which wraps to 0.
    double shifted = p + 1.0 - duty;
    shifted -= std::floor(shifted);
    return static_cast<float>(value + blep(p, dt) - blep(shifted, dt));
}

} // namespace synth
