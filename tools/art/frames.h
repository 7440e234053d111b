// Every picture rectangle of the three graphics pools, as the game cuts them:
// hot-spot offsets and an inclusive source rectangle. The drawing code looks
// each one up by name, so a picture always lands where the game expects it.
#pragma once

#include <span>
#include <string_view>

namespace art {

enum class PoolId { Game, Splash, About };

// How a frame's anti-aliased drawing becomes pool pixels.
enum class Ink {
    Sheep,     // only pure white, pure black and the transparent blue
    Keyed,     // coverage thresholded to the blue; colours kept clear of pure black and white
    OverBlack, // shown on a black screen: soft edges blend into black
};

struct Frame {
    std::string_view name;
    int mirrorOffsetX, offsetY;
    int left, top, right, bottom; // inclusive
    Ink ink;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

struct PoolInfo {
    PoolId id;
    std::string_view name; // the bitmap resource's name, also the file stem
    int width, height;
    std::span<const Frame> frames;
};

std::span<const PoolInfo> pools();
const PoolInfo& pool(PoolId id);
const Frame& frame(PoolId id, std::string_view name);

} // namespace art
