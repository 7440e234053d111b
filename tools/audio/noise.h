// Seeded noise, so every build makes the same sounds.
#pragma once

#include <cstdint>

namespace synth {

class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    // White noise in -1..1.
    float white();
    // A uniform value in 0..1.
    float uniform();

  private:
    uint32_t state_;
};

// Noise slowed down to a given rate: random wobble for jitter and rumble.
class Wander {
  public:
    Wander(uint32_t seed, double rate) : noise_(seed), rate_(rate) {}
    float next();

  private:
    Noise noise_;
    double rate_;
    double phase_ = 1.0;
    float from_ = 0.0f;
    float to_ = 0.0f;
};

} // namespace synth
