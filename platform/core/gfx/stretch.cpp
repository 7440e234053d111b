#include "stretch.h"
#include "pixel_format.h"

#include <algorithm>
#include <vector>

namespace wb {
namespace {

// Shares of a pixel's area are in 1/256, so red and blue can be summed side
// by side in one word (0x00RR00BB times at most 256 never carries).
constexpr uint32_t weightOne = 256;

// For every destination position of a span, the source positions under it
// and their share of its area; the shares of one position add up to
// weightOne. Every position has the same number of taps (unused ones weigh
// nothing), so the loops over them run without unpredictable branches.
struct Axis {
    int tapsEach = 0;
    std::vector<int> index; // tapsEach a position
    std::vector<uint32_t> weight;

    void build(int sourceStart, int sourceLength, int destLength)
    {
        // Position i covers source [i*s, (i+1)*s) in units of 1/d source pixel.
        int64_t s = sourceLength, d = destLength;
        tapsEach = 1;
        for (int64_t i = 0; i < d; ++i)
            tapsEach = std::max(tapsEach, static_cast<int>(((i + 1) * s - 1) / d - (i * s) / d + 1));
        index.assign(static_cast<size_t>(d * tapsEach), 0);
        weight.assign(static_cast<size_t>(d * tapsEach), 0);
        for (int64_t i = 0; i < d; ++i) {
            int64_t begin = i * s, end = (i + 1) * s;
            size_t at = static_cast<size_t>(i * tapsEach), first = at, largest = at;
            uint32_t given = 0;
            for (int64_t j = begin / d; j * d < end; ++j, ++at) {
                int64_t overlap = std::min(end, (j + 1) * d) - std::max(begin, j * d);
                index[at] = static_cast<int>(sourceStart + j);
                weight[at] = static_cast<uint32_t>(overlap * weightOne / s);
                given += weight[at];
                if (weight[at] > weight[largest])
                    largest = at;
            }
            // Rounding leftovers go to the largest share, so flat colours stay exact.
            weight[largest] += weightOne - given;
            // Unused taps repeat a used position at no weight.
            for (; at < first + static_cast<size_t>(tapsEach); ++at)
                index[at] = index[first];
        }
    }
};

inline uint32_t toXrgb(uint16_t pixel)
{
    return xrgbFrom565(pixel);
}

inline uint32_t toXrgb(uint32_t pixel)
{
    return pixel & 0xFFFFFF;
}

inline void store(uint16_t* out, uint32_t xrgb)
{
    *out = rgb565((xrgb >> 16) & 0xFF, (xrgb >> 8) & 0xFF, xrgb & 0xFF);
}

inline void store(uint32_t* out, uint32_t xrgb)
{
    *out = xrgb;
}

// The weighted sum of XRGB pixels, rounded.
struct Sum {
    uint32_t redBlue = 0x800080; // starts at one half for rounding
    uint32_t green = 0x8000;
    void add(uint32_t xrgb, uint32_t weight)
    {
        redBlue += (xrgb & 0xFF00FF) * weight;
        green += (xrgb & 0x00FF00) * weight;
    }
    uint32_t value() const { return ((redBlue >> 8) & 0xFF00FF) | ((green >> 8) & 0x00FF00); }
};

// Two source rows mixed into one line; kept out of line, where the compiler
// knows the rows and the line do not overlap and widens the loop.
template <typename Pixel>
[[gnu::noinline]] void mixRows(const Pixel* __restrict first, const Pixel* __restrict second, uint32_t firstWeight,
                               uint32_t secondWeight, uint32_t* __restrict line, int length)
{
    for (int x = 0; x < length; ++x) {
        Sum sum;
        sum.add(toXrgb(first[x]), firstWeight);
        sum.add(toXrgb(second[x]), secondWeight);
        line[x] = sum.value();
    }
}

// Two neighbouring pixels in shares of quarters (`first` of four to the
// first), rounded: what the weighted taps give for the exact ratios below.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t first)
{
    uint32_t second = 4 - first;
    uint32_t redBlue = ((a & 0xFF00FF) * first + (b & 0xFF00FF) * second + 0x020002) >> 2;
    uint32_t green = ((a & 0x00FF00) * first + (b & 0x00FF00) * second + 0x000200) >> 2;
    return (redBlue & 0xFF00FF) | (green & 0x00FF00);
}

// The Medium and Small sizes shrink rows by exactly 4:3 and 2:1: their
// shares repeat, so those rows are shrunk without looking the taps up.
template <typename Pixel>
bool shrinkRowExactly(const uint32_t* line, Pixel* out, int sourceLength, int destLength)
{
    if (sourceLength == 2 * destLength) {
        for (int x = 0; x < destLength; ++x)
            store(out + x, mix(line[2 * x], line[2 * x + 1], 2));
        return true;
    }
    if (3 * sourceLength == 4 * destLength && destLength % 3 == 0) {
        for (int x = 0; x < destLength; x += 3, line += 4) {
            store(out + x, mix(line[0], line[1], 3));
            store(out + x + 1, mix(line[1], line[2], 2));
            store(out + x + 2, mix(line[2], line[3], 1));
        }
        return true;
    }
    return false;
}

// Separable area averaging: the source rows under a destination row are
// mixed into one line, then the line's columns into the destination's.
// RowTaps and ColumnTaps are the axes' taps a position when small (the
// loops then unroll), 0 when they are only known at run time.
template <typename Pixel, int RowTaps, int ColumnTaps>
void averageCopy(const Canvas& dest, const RECT& to, const RECT& visible, const Canvas& source, const RECT& from,
                 const Axis& columns, const Axis& rows)
{
    thread_local std::vector<uint32_t> line;
    thread_local std::vector<const Pixel*> sourceRows;
    int firstColumn = visible.left - to.left, endColumn = visible.right - to.left;
    int sourceFirst = columns.index[static_cast<size_t>(firstColumn) * columns.tapsEach];
    int sourceEnd = from.right;
    line.resize(static_cast<size_t>(sourceEnd - sourceFirst));
    sourceRows.resize(static_cast<size_t>(rows.tapsEach));
    const int columnTaps = ColumnTaps ? ColumnTaps : columns.tapsEach;
    const int rowTaps = RowTaps ? RowTaps : rows.tapsEach;
    const bool wholeWidth = firstColumn == 0 && endColumn == to.right - to.left;
    for (int y = visible.top; y < visible.bottom; ++y) {
        size_t rowAt = static_cast<size_t>(y - to.top) * rowTaps;
        for (int t = 0; t < rowTaps; ++t)
            sourceRows[t] = reinterpret_cast<const Pixel*>(source.row(rows.index[rowAt + t]));
        const uint32_t* rowWeight = rows.weight.data() + rowAt;
        if (rowTaps == 2) {
            mixRows(sourceRows[0] + sourceFirst, sourceRows[1] + sourceFirst, rowWeight[0], rowWeight[1], line.data(),
                    sourceEnd - sourceFirst);
        } else {
            for (int sx = sourceFirst; sx < sourceEnd; ++sx) {
                Sum sum;
                for (int t = 0; t < rowTaps; ++t)
                    sum.add(toXrgb(sourceRows[t][sx]), rowWeight[t]);
                line[sx - sourceFirst] = sum.value();
            }
        }
        auto* out = reinterpret_cast<Pixel*>(dest.row(y)) + to.left;
        if (wholeWidth && shrinkRowExactly(line.data(), out, from.right - from.left, to.right - to.left))
            continue;
        for (int dx = firstColumn; dx < endColumn; ++dx) {
            size_t columnAt = static_cast<size_t>(dx) * columnTaps;
            Sum sum;
            for (int t = 0; t < columnTaps; ++t)
                sum.add(line[columns.index[columnAt + t] - sourceFirst], columns.weight[columnAt + t]);
            store(out + dx, sum.value());
        }
    }
}

template <typename Pixel>
void averageCopy(const Canvas& dest, const RECT& to, const RECT& visible, const Canvas& source, const RECT& from)
{
    thread_local Axis columns, rows;
    columns.build(from.left, from.right - from.left, to.right - to.left);
    rows.build(from.top, from.bottom - from.top, to.bottom - to.top);
    // The Medium and Small sizes shrink by 4:3 and 2:1: two taps each way.
    if (rows.tapsEach == 2 && columns.tapsEach == 2)
        averageCopy<Pixel, 2, 2>(dest, to, visible, source, from, columns, rows);
    else
        averageCopy<Pixel, 0, 0>(dest, to, visible, source, from, columns, rows);
}

// Palette indices cannot be averaged: take the pixel under each centre.
void nearestCopy(const Canvas& dest, const RECT& to, const RECT& visible, const Canvas& source, const RECT& from)
{
    int64_t sw = from.right - from.left, sh = from.bottom - from.top;
    int64_t dw = to.right - to.left, dh = to.bottom - to.top;
    for (int y = visible.top; y < visible.bottom; ++y) {
        int sy = from.top + static_cast<int>(((y - to.top) * 2 + 1) * sh / (2 * dh));
        for (int x = visible.left; x < visible.right; ++x) {
            int sx = from.left + static_cast<int>(((x - to.left) * 2 + 1) * sw / (2 * dw));
            dest.put(x, y, source.get(sx, sy));
        }
    }
}

} // namespace

void stretchCopy(const Canvas& dest, const RECT& to, const RECT& visible, const Canvas& source, const RECT& from)
{
    if (dest.bitsPerPixel == 8)
        nearestCopy(dest, to, visible, source, from);
    else if (dest.bitsPerPixel == 16)
        averageCopy<uint16_t>(dest, to, visible, source, from);
    else
        averageCopy<uint32_t>(dest, to, visible, source, from);
}

} // namespace wb
