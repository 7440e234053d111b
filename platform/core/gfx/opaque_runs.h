// The opaque runs of a colour-keyed source surface: for each row, the spans
// of pixels that its key lets through, so a keyed blit copies those and never
// tests a transparent pixel again. A row is found when a blit first reads it
// and forgotten whenever the surface's pixels or its key may change.
#pragma once

#include "canvas.h"

#include <cstdint>
#include <span>
#include <vector>

namespace wb {

// The key is an inclusive range: one unsigned comparison tests both ends.
struct Key {
    uint32_t low;
    uint32_t span;
    uint32_t mask;
    bool hides(uint32_t pixel) const { return (pixel & mask) - low <= span; }
};

// Columns left to right, the right one exclusive.
struct OpaqueRun {
    int left;
    int right;
};

class OpaqueRuns {
  public:
    // Row y of the canvas under the key, in order from the left.
    std::span<const OpaqueRun> row(const Canvas& canvas, int y, const Key& key);
    // Rows top to bottom (exclusive) may hold other pixels now.
    void forget(int top, int bottom);
    void forgetAll();

  private:
    struct Row {
        bool known = false;
        std::vector<OpaqueRun> runs; // keeps its room, so finding a row again seldom allocates
    };
    std::vector<Row> rows_;
};

} // namespace wb
