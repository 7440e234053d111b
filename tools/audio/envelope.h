// Shapes over time: decays, swells and breakpoint curves for pitch, formants
// and loudness.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace synth {

// 1 at t = 0, falling by e every tau seconds.
float decay(double t, double tau);
// A linear rise over `attack` seconds, then an exponential decay.
float strike(double t, double attack, double tau);
// Rises over `attack`, holds, and falls to 0 over `release` before `length`.
float swell(double t, double attack, double release, double length);

// Straight lines between (time, value) points; flat before and after them.
class Curve {
  public:
    Curve(std::initializer_list<std::pair<double, double>> points);
    double at(double t) const;

  private:
    std::vector<std::pair<double, double>> points_;
};

} // namespace synth
