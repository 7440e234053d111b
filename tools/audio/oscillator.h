// Phase-accumulating oscillators: each call advances by one sample at the
// frequency given, so pitch can glide and wobble without clicks.
#pragma once

namespace synth {

class Oscillator {
  public:
    explicit Oscillator(double phase = 0.0) : phase_(phase) {}
    float sine(double freq);
    float triangle(double freq);
    // Band-limited (polyBLEP) saw and pulse: no aliasing whine at high pitch.
    float saw(double freq);
    float pulse(double freq, double duty);
    double phase() const { return phase_; }

  private:
    double advance(double freq);
    double phase_;
};

} // namespace synth
