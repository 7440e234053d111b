// Filters: the biquad forms of the audio EQ cookbook and a one-pole smoother.
// Coefficients may be reset every few samples to sweep a filter.
#pragma once

namespace synth {

class Biquad {
  public:
    void lowpass(double freq, double q);
    void highpass(double freq, double q);
    // Unity gain at the centre; q = centre / bandwidth.
    void bandpass(double freq, double q);
    float process(float x);

  private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePole {
  public:
    void lowpass(double freq);
    float process(float x);

  private:
    double coeff_ = 1.0;
    double state_ = 0.0;
};

} // namespace synth
