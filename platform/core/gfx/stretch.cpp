#include "stretch.h"
#include "pixel_format.h"

#include <vector>

namespace wb {
namespace {

// Weights are in 1/4096: the product of two fits 24 bits, times a channel
// of 255 still fits 32.
constexpr uint32_t weightOne = 4096;

struct Tap {
    int index;
    uint32_t weight;
};

// For every destination position of a span, the source positions under it
// and their share of its area; shares of one position add up to weightOne.
struct Axis {
    std::vector<int> first; // index into taps of each position's first tap, plus one end
    std::vector<Tap> taps;
};

Axis axis(int sourceStart, int sourceLength, int destLength)
{
    Axis made;
    made.first.reserve(static_cast<size_t>(destLength) + 1);
    // Position i covers source [i*s, (i+1)*s) in units of 1/d source pixel.
    int64_t s = sourceLength, d = destLength;
    for (int64_t i = 0; i < d; ++i) {
        made.first.push_back(static_cast<int>(made.taps.size()));
        int64_t begin = i * s, end = (i + 1) * s;
        uint32_t given = 0;
        size_t firstTap = made.taps.size();
        for (int64_t j = begin / d; j * d < end; ++j) {
            int64_t overlap = std::min(end, (j + 1) * d) - std::max(begin, j * d);
            if (overlap <= 0)
                continue;
            auto weight = static_cast<uint32_t>(overlap * weightOne / s);
            made.taps.push_back({static_cast<int>(sourceStart + j), weight});
            given += weight;
        }
        // Rounding leftovers go to the largest share, so flat colours stay exact.
        size_t largest = firstTap;
        for (size_t t = firstTap; t < made.taps.size(); ++t)
            if (made.taps[t].weight > made.taps[largest].weight)
                largest = t;
        made.taps[largest].weight += weightOne - given;
    }
    made.first.push_back(static_cast<int>(made.taps.size()));
    return made;
}

struct Channels {
    uint32_t r, g, b;
};

inline Channels unpack(int bits, uint32_t pixel)
{
    if (bits == 16)
        return {(pixel >> 11) & 31, (pixel >> 5) & 63, pixel & 31};
    return {(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF};
}

inline uint32_t pack(int bits, Channels c)
{
    if (bits == 16)
        return c.r << 11 | c.g << 5 | c.b;
    return c.r << 16 | c.g << 8 | c.b;
}

void averageCopy(const Canvas& dest, const RECT& to, const RECT& visible, const Canvas& source, const RECT& from)
{
    Axis columns = axis(from.left, from.right - from.left, to.right - to.left);
    Axis rows = axis(from.top, from.bottom - from.top, to.bottom - to.top);
    int bits = dest.bitsPerPixel;
    for (int y = visible.top; y < visible.bottom; ++y) {
        int dy = y - to.top;
        for (int x = visible.left; x < visible.right; ++x) {
            int dx = x - to.left;
            Channels sum = {0, 0, 0};
            for (int ry = rows.first[dy]; ry < rows.first[dy + 1]; ++ry) {
                const Tap& row = rows.taps[ry];
                for (int rx = columns.first[dx]; rx < columns.first[dx + 1]; ++rx) {
                    const Tap& column = columns.taps[rx];
                    uint32_t weight = row.weight * column.weight;
                    Channels c = unpack(bits, source.get(column.index, row.index));
                    sum.r += c.r * weight;
                    sum.g += c.g * weight;
                    sum.b += c.b * weight;
                }
            }
            constexpr uint32_t half = weightOne * weightOne / 2;
            constexpr int shift = 24;
            dest.put(x, y, pack(bits, {(sum.r + half) >> shift, (sum.g + half) >> shift, (sum.b + half) >> shift}));
        }
    }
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
    else
        averageCopy(dest, to, visible, source, from);
}

} // namespace wb
