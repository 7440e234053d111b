// A pool picture in memory and the step that turns cairo's anti-aliased
// drawing into the pool's pixels by each frame's ink rule.
#pragma once

#include "frames.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb transparentBlue{0, 0, 255};

class Image {
  public:
    Image(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height, transparentBlue) {}
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb& at(int x, int y) { return pixels_[size_t(y) * width_ + x]; }
    const Rgb& at(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }

  private:
    int width_, height_;
    std::vector<Rgb> pixels_;
};

// Draws in the frame's own coordinates: (0, 0) is its top-left pixel corner.
using Painter = std::function<void(cairo_t*)>;

// Where coverage counts as opaque: at one half, or by an ordered dither that
// turns partial coverage into a stipple (for fading light).
enum class Edge { Half, Dither };

// Renders the painter into the frame's rectangle of the pool by the frame's
// ink. Game pool colours are kept clear of pure black and white.
void paintFrame(Image& pool, PoolId id, const Frame& frame, const Painter& draw, Edge edge = Edge::Half);

// Writes an uncompressed bottom-up 24-bit BMP; false if the file cannot be written.
bool writeBmp(const Image& image, const std::string& path);

// The pixels of a rectangle as a cairo image, transparent blue shown as a
// checkerboard, each pixel enlarged to scale × scale.
cairo_surface_t* checkeredCopy(const Image& image, int left, int top, int width, int height, int scale);

} // namespace art
