// Stretching copies. Shrinking averages the source area under each
// destination pixel, so thin lines fade rather than vanish.
#pragma once

#include "canvas.h"

namespace wb {

// Copies the source rectangle `from` of `source` onto the destination
// rectangle `to` of `dest` (both in their canvas coordinates, right and
// bottom exclusive), writing only the pixels inside `visible`, which lies
// within both `to` and `dest`. Both canvases have the same format. With
// `changedRows` (a flag for each destination row), only rows that differ
// are written, and their flags set.
void stretchCopy(const Canvas& dest, const RECT& to, const RECT& visible, const Canvas& source, const RECT& from,
                 uint8_t* changedRows = nullptr);

} // namespace wb
