/*
 * Computes each shape directly from the time asked for and keeps nothing between calls, so times
 * may come in any order.
 */
#include "envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {

float decay(double t, double tau)
{
    return t < 0.0 ? 0.0f : static_cast<float>(std::exp(-t / tau));
}

float strike(double t, double attack, double tau)
{
    if (t < 0.0)
        return 0.0f;
    // With no attack this is skipped, so nothing is divided by zero.
    if (t < attack)
        return static_cast<float>(t / attack);
    return decay(t - attack, tau);
}

float swell(double t, double attack, double release, double length)
{
    if (t < 0.0 || t >= length)
        return 0.0f;
    // If attack and release overlap, both factors stay below 1 together and the peak is lower than
    // 1.
    double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    double fall = release > 0.0 ? std::min(1.0, (length - t) / release) : 1.0;
    // Raised-cosine edges start and stop without a click.
    double shape =
        (0.5 - 0.5 * std::cos(3.14159265358979323846 * rise)) * (0.5 - 0.5 * std::cos(3.14159265358979323846 * fall));
    return static_cast<float>(shape);
}

Curve::Curve(std::initializer_list<std::pair<double, double>> points) : points_(points) {}

double Curve::at(double t) const
{
    if (points_.empty())
        return 0.0;
    if (t <= points_.front().first)
        return points_.front().second;
    if (t >= points_.back().first)
        return points_.back().second;
    // Needs points in rising time order. The checks above ensure a point on either side: between
    // (0, 100) and (2, 200), t = 0.5 blends by 0.25 to 125.
    auto next = std::upper_bound(points_.begin(), points_.end(), t,
                                 [](double value, const auto& point) { return value < point.first; });
    auto prev = next - 1;
    double span = next->first - prev->first;
    double blend = span > 0.0 ? (t - prev->first) / span : 1.0;
    return prev->second + (next->second - prev->second) * blend;
}

} // namespace synth
