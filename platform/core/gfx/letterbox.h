// A picture shown on a larger window with its shape kept, centred between
// black bars: where it lies, which picture pixel a window position falls
// on, and the exact enlargement by a whole factor.
#pragma once

#include <cstdint>

namespace wb {

struct Placement {
    int x = 0; // the picture's top-left corner in the window
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest placement of a width x height picture within the window that
// keeps its shape (rounded down), centred.
Placement letterbox(int width, int height, int windowWidth, int windowHeight);

// The whole factor the placement enlarges the picture by; 0 when it is not one.
int wholeScale(const Placement& shown, int width, int height);

// A window position as a position in the width x height picture, rounded
// down, so a point on the bars stays outside the picture.
void pictureFromWindow(const Placement& shown, int width, int height, int* x, int* y);

// Picture rows first to end (0x00RRGGBB, `width` a row) enlarged by
// `scale` into the window's pixels (`pitch` pixels a row) at the placement.
void enlargeRows(const uint32_t* picture, int width, int first, int end, int scale, const Placement& shown,
                 uint32_t* window, int pitch);

// One picture row doubled into two window rows.
void doubleRow(const uint32_t* in, int width, uint32_t* top, uint32_t* bottom);

// The window's pixels black outside the placement.
void fillBars(uint32_t* window, int windowWidth, int windowHeight, int pitch, const Placement& shown);

} // namespace wb
