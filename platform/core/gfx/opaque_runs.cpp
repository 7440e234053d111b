/*
 * Finds the visible spans of each surface row on demand and keeps them until the row is forgotten,
 * so repeated reads of an unchanged row cost no pixel tests.
 */
#include "opaque_runs.h"

#include <algorithm>

namespace wb {
namespace {

template <typename Pixel>
void findRuns(const Pixel* pixels, int width, const Key& key, std::vector<OpaqueRun>* runs)
{
    // Hidden and visible stretches are skipped in turn. If the key hides only 0, the row 0 5 5 0 7
    // gives the runs 1 to 3 and 4 to 5. A hidden tail adds no empty run.
    int x = 0;
    while (x < width) {
        while (x < width && key.hides(pixels[x]))
            ++x;
        const int left = x;
        while (x < width && !key.hides(pixels[x]))
            ++x;
        if (x > left)
            runs->push_back(OpaqueRun{left, x});
    }
}

} // namespace

std::span<const OpaqueRun> OpaqueRuns::row(const Canvas& canvas, int y, const Key& key)
{
    // Only a change of height is noticed here. After a change of pixels, width or key the caller
    // must forget the rows, or old runs come back.
    if (rows_.size() != static_cast<size_t>(canvas.height))
        rows_.assign(static_cast<size_t>(canvas.height), Row{});
    Row& row = rows_[static_cast<size_t>(y)];
    if (!row.known) {
        row.runs.clear();
        const uint8_t* pixels = canvas.row(y);
        if (canvas.bitsPerPixel == 8)
            findRuns(pixels, canvas.width, key, &row.runs);
        else if (canvas.bitsPerPixel == 16)
            findRuns(reinterpret_cast<const uint16_t*>(pixels), canvas.width, key, &row.runs);
        else
            findRuns(reinterpret_cast<const uint32_t*>(pixels), canvas.width, key, &row.runs);
        row.known = true;
    }
    // The span points into the cached row, so it must not be kept once that row is found again or
    // the height changes.
    return row.runs;
}

void OpaqueRuns::forget(int top, int bottom)
{
    // The range is clamped to the rows held, so it may reach past the surface or come before any
    // row was read.
    const int end = std::min(bottom, static_cast<int>(rows_.size()));
    for (int y = std::max(top, 0); y < end; ++y)
        rows_[static_cast<size_t>(y)].known = false;
}

void OpaqueRuns::forgetAll()
{
    for (Row& row : rows_)
        row.known = false;
}

} // namespace wb
