/*
 * Draws repeatable random values from an xorshift state, and eases between such values for a slow
 * wander.
 */
#include "noise.h"

#include <cmath>

#include "signal.h"

namespace synth {

float Noise::uniform()
{
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

float Noise::white()
{
    return uniform() * 2.0f - 1.0f;
}

float Wander::next()
{
    // phase_ starts at 1.0, so the first call picks a target at once and eases towards it from 0.
    phase_ += rate_ / kSampleRate;
    if (phase_ >= 1.0) {
        phase_ -= 1.0;
        from_ = to_;
        to_ = noise_.white();
    }
    // Cosine easing between random points keeps the wobble smooth.
    float blend = static_cast<float>(0.5 - 0.5 * std::cos(kPi * phase_));
    return from_ + (to_ - from_) * blend;
}

} // namespace synth
