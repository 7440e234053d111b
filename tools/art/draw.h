// Small cairo helpers shared by every picture.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace art {

struct Colour {
    double r, g, b;
};

constexpr double pi = 3.14159265358979323846;
inline double radians(double degrees)
{
    return degrees * pi / 180.0;
}

Colour rgb(int r, int g, int b);
void setColour(cairo_t* cr, Colour c, double alpha = 1.0);

// Adds an ellipse centred on (cx, cy), turned by `turn` degrees, to the path.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double turn = 0.0);
void fillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c, double turn = 0.0);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Colour c);

// A repeatable random sequence, so the pictures are the same on every build.
class Dice {
  public:
    explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    double next(); // 0 ≤ value < 1
    double between(double lo, double hi) { return lo + (hi - lo) * next(); }

  private:
    uint32_t state_;
};

} // namespace art
