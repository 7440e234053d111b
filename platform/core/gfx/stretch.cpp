#include "stretch.h"
#include "pixel_format.h"
#include "wide_vectors.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Two neighbouring pixels in shares of quarters (`First` of four to the
// first), rounded: what the weighted taps give for the exact ratios below.
// Fixed shares leave only shifts and adds, which the compiler widens.
template <uint32_t First>
inline uint32_t mix(uint32_t a, uint32_t b)
{
    constexpr uint32_t second = 4 - First;
    const uint32_t redBlue = ((a & 0xFF00FF) * First + (b & 0xFF00FF) * second + 0x020002) >> 2;
    const uint32_t green = ((a & 0x00FF00) * First + (b & 0x00FF00) * second + 0x000200) >> 2;
    return (redBlue & 0xFF00FF) | (green & 0x00FF00);
}

template <typename Pixel, uint32_t First>
[[gnu::noinline]] void mixRowsIn(const Pixel* __restrict first, const Pixel* __restrict second,
                                 uint32_t* __restrict line, int length)
{
    for (int x = 0; x < length; ++x)
        line[x] = mix<First>(toXrgb(first[x]), toXrgb(second[x]));
}

template <typename Pixel>
[[gnu::noinline]] void halveColumns(const uint32_t* __restrict line, Pixel* __restrict out, int length)
{
    for (int x = 0; x < length; ++x)
        store(out + x, mix<2>(line[2 * x], line[2 * x + 1]));
}

template <typename Pixel>
[[gnu::noinline]] void threeOfFourColumns(const uint32_t* __restrict line, Pixel* __restrict out, int length)
{
    for (int x = 0; x < length / 3; ++x) {
        const uint32_t* in = line + 4 * x;
        store(out + 3 * x, mix<3>(in[0], in[1]));
        store(out + 3 * x + 1, mix<2>(in[1], in[2]));
        store(out + 3 * x + 2, mix<1>(in[2], in[3]));
    }
}

// One destination row from the two source rows under it, `first` quarters
// of it from the first: a line of the rows mixed, then its columns. True
// when the row differs from what it held: an unchanged row of a window is
// neither written nor shown again.
template <typename Pixel>
bool shrinkRow(const Pixel* a, const Pixel* b, uint32_t first, bool halves, Pixel* out, int width)
{
    thread_local std::vector<uint32_t> line;
    thread_local std::vector<Pixel> shrunk;
    shrunk.resize(static_cast<size_t>(width));
    const int sourceWidth = halves ? 2 * width : width / 3 * 4;
    line.resize(static_cast<size_t>(sourceWidth));
    if (first == 3)
        mixRowsIn<Pixel, 3>(a, b, line.data(), sourceWidth);
    else if (first == 2)
        mixRowsIn<Pixel, 2>(a, b, line.data(), sourceWidth);
    else
        mixRowsIn<Pixel, 1>(a, b, line.data(), sourceWidth);
    if (halves)
        halveColumns(line.data(), shrunk.data(), width);
    else
        threeOfFourColumns(line.data(), shrunk.data(), width);
    const size_t bytes = static_cast<size_t>(width) * sizeof(Pixel);
    if (std::memcmp(out, shrunk.data(), bytes) == 0)
        return false;
    std::memcpy(out, shrunk.data(), bytes);
    return true;
}

#if defined(__SSE2__)
// At 32 bits every channel is a byte, and the quarter shares above are byte
// averages: (a + b + 1) / 2 is one instruction for sixteen channels, and
// (3a + b + 2) / 4 is the rounded average of a with the average rounded down.
inline __m128i averageDown(__m128i a, __m128i b)
{
    return _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
}

template <uint32_t First>
inline __m128i quartersOf(__m128i a, __m128i b)
{
    if constexpr (First == 2)
        return _mm_avg_epu8(a, b);
    else if constexpr (First == 3)
        return _mm_avg_epu8(a, averageDown(a, b));
    else
        return _mm_avg_epu8(b, averageDown(a, b));
}

inline __m128i load(const uint32_t* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// Four source pixels of a line into three: 3:1, 2:2 and 1:3 of neighbours.
// The fourth pixel of the result is zero.
inline __m128i threeOfFour(__m128i pixels)
{
    const __m128i next = _mm_srli_si128(pixels, 4);
    const __m128i even = _mm_avg_epu8(pixels, next), down = averageDown(pixels, next);
    // Pixels 0 and 3 with the rounded-down averages give the outer two.
    const __m128i outer = _mm_avg_epu8(_mm_shuffle_epi32(pixels, _MM_SHUFFLE(3, 3, 1, 0)), down);
    const __m128i outerColours = _mm_setr_epi32(0xFFFFFF, 0, 0xFFFFFF, 0),
                  middleColour = _mm_setr_epi32(0, 0xFFFFFF, 0, 0);
    return _mm_or_si128(_mm_and_si128(outer, outerColours), _mm_and_si128(even, middleColour));
}

// Stored into the window's row, compared with what it held.
inline __m128i storeCompared(uint32_t* at, __m128i pixels, __m128i differs)
{
    auto* to = reinterpret_cast<__m128i*>(at);
    differs = _mm_or_si128(differs, _mm_xor_si128(_mm_loadu_si128(to), pixels));
    _mm_storeu_si128(to, pixels);
    return differs;
}

inline bool anyBits(__m128i bits)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi8(bits, _mm_setzero_si128())) != 0xFFFF;
}

// The groups of four mixed pixels past the widest steps, one at a time;
// true when the row's pixels there changed.
template <uint32_t First>
bool threeOfFourEach(const uint32_t* a, const uint32_t* b, uint32_t* out, int groups)
{
    bool changed = false;
    for (int g = 0; g < groups; ++g) {
        alignas(16) uint32_t three[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(three),
                        threeOfFour(quartersOf<First>(load(a + 4 * g), load(b + 4 * g))));
        for (int k = 0; k < 3; ++k) {
            changed |= out[3 * g + k] != three[k];
            out[3 * g + k] = three[k];
        }
    }
    return changed;
}

// A row of `width` pixels (three of every four source pixels), four groups
// a step: their three pixels each packed into three registers.
template <uint32_t First>
bool threeOfFourRow(const uint32_t* a, const uint32_t* b, uint32_t* out, int width)
{
    const int groups = width / 3;
    __m128i differs = _mm_setzero_si128();
    int g = 0;
    for (; g + 4 <= groups; g += 4) {
        __m128i three[4];
        for (int k = 0; k < 4; ++k)
            three[k] = threeOfFour(quartersOf<First>(load(a + 4 * (g + k)), load(b + 4 * (g + k))));
        uint32_t* to = out + 3 * g;
        differs = storeCompared(to, _mm_or_si128(three[0], _mm_slli_si128(three[1], 12)), differs);
        differs =
            storeCompared(to + 4, _mm_or_si128(_mm_srli_si128(three[1], 4), _mm_slli_si128(three[2], 8)), differs);
        differs =
            storeCompared(to + 8, _mm_or_si128(_mm_srli_si128(three[2], 8), _mm_slli_si128(three[3], 4)), differs);
    }
    const bool tail = threeOfFourEach<First>(a + 4 * g, b + 4 * g, out + 3 * g, groups - g);
    return anyBits(differs) || tail;
}

#if defined(WB_AVX2_KERNELS)
// The same with eight pixels a register, where the processor has AVX2: each
// half of a register holds one group, as the operations stay in their half.
[[gnu::target("avx2")]] inline __m256i averageDown(__m256i a, __m256i b)
{
    return _mm256_sub_epi8(_mm256_avg_epu8(a, b), _mm256_and_si256(_mm256_xor_si256(a, b), _mm256_set1_epi8(1)));
}

template <uint32_t First>
[[gnu::target("avx2")]] inline __m256i quartersOf(__m256i a, __m256i b)
{
    if constexpr (First == 2)
        return _mm256_avg_epu8(a, b);
    else if constexpr (First == 3)
        return _mm256_avg_epu8(a, averageDown(a, b));
    else
        return _mm256_avg_epu8(b, averageDown(a, b));
}

// Eight destination pixels from the mixed pixel that weighs most under each
// (`major`) and its neighbour: 3:1 of them, or 2:2 in the lanes of `Even`.
template <int Even>
[[gnu::target("avx2")]] inline __m256i weighTaps(__m256i major, __m256i minor)
{
    const __m256i outer = _mm256_avg_epu8(major, averageDown(major, minor));
    return _mm256_and_si256(_mm256_blend_epi32(outer, _mm256_avg_epu8(major, minor), Even),
                            _mm256_set1_epi32(0xFFFFFF));
}

// Lanes picked from two registers, those of `Upper` from the second.
template <int Upper>
[[gnu::target("avx2")]] inline __m256i pick(__m256i lower, __m256i lowerLanes, __m256i upper, __m256i upperLanes)
{
    return _mm256_blend_epi32(_mm256_permutevar8x32_epi32(lower, lowerLanes),
                              _mm256_permutevar8x32_epi32(upper, upperLanes), Upper);
}

[[gnu::target("avx2")]] inline __m256i storeCompared(uint32_t* at, __m256i pixels, __m256i differs)
{
    auto* to = reinterpret_cast<__m256i*>(at);
    differs = _mm256_or_si256(differs, _mm256_xor_si256(_mm256_loadu_si256(to), pixels));
    _mm256_storeu_si256(to, pixels);
    return differs;
}

// Eight groups a step: 32 mixed pixels in four registers give 24, each
// register of eight from the pixels under them, picked from two registers.
template <uint32_t First>
[[gnu::target("avx2")]] bool threeOfFourRowWide(const uint32_t* a, const uint32_t* b, uint32_t* out, int width)
{
    const int groups = width / 3;
    // Group pixels 0, 1, 3 weigh most under the group's three destination
    // pixels, beside 1, 2, 2; lanes a blend drops are given 0.
    const __m256i major0 = _mm256_setr_epi32(0, 1, 3, 4, 5, 7, 0, 0),
                  major0Upper = _mm256_setr_epi32(0, 0, 0, 0, 0, 0, 0, 1);
    const __m256i minor0 = _mm256_setr_epi32(1, 2, 2, 5, 6, 6, 0, 0),
                  minor0Upper = _mm256_setr_epi32(0, 0, 0, 0, 0, 0, 1, 2);
    const __m256i major1 = _mm256_setr_epi32(3, 4, 5, 7, 0, 0, 0, 0),
                  major1Upper = _mm256_setr_epi32(0, 0, 0, 0, 0, 1, 3, 4);
    const __m256i minor1 = _mm256_setr_epi32(2, 5, 6, 6, 0, 0, 0, 0),
                  minor1Upper = _mm256_setr_epi32(0, 0, 0, 0, 1, 2, 2, 5);
    const __m256i major2 = _mm256_setr_epi32(5, 7, 0, 0, 0, 0, 0, 0),
                  major2Upper = _mm256_setr_epi32(0, 0, 0, 1, 3, 4, 5, 7);
    const __m256i minor2 = _mm256_setr_epi32(6, 6, 0, 0, 0, 0, 0, 0),
                  minor2Upper = _mm256_setr_epi32(0, 0, 1, 2, 2, 5, 6, 6);
    __m256i differs = _mm256_setzero_si256();
    int g = 0;
    for (; g + 8 <= groups; g += 8) {
        __m256i mixed[4];
        for (int k = 0; k < 4; ++k)
            mixed[k] = quartersOf<First>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 4 * g + 8 * k)),
                                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 4 * g + 8 * k)));
        uint32_t* to = out + 3 * g;
        differs = storeCompared(to,
                                weighTaps<0x92>(pick<0xC0>(mixed[0], major0, mixed[1], major0Upper),
                                                pick<0xC0>(mixed[0], minor0, mixed[1], minor0Upper)),
                                differs);
        differs = storeCompared(to + 8,
                                weighTaps<0x24>(pick<0xF0>(mixed[1], major1, mixed[2], major1Upper),
                                                pick<0xF0>(mixed[1], minor1, mixed[2], minor1Upper)),
                                differs);
        differs = storeCompared(to + 16,
                                weighTaps<0x49>(pick<0xFC>(mixed[2], major2, mixed[3], major2Upper),
                                                pick<0xFC>(mixed[2], minor2, mixed[3], minor2Upper)),
                                differs);
    }
    const bool rest = threeOfFourRow<First>(a + 4 * g, b + 4 * g, out + 3 * g, width - 3 * g);
    return !_mm256_testz_si256(differs, differs) || rest;
}
#endif

// Two rows of eight pixels into four.
inline __m128i halfOfEight(const uint32_t* a, const uint32_t* b)
{
    const __m128 low = _mm_castsi128_ps(_mm_avg_epu8(load(a), load(b)));
    const __m128 high = _mm_castsi128_ps(_mm_avg_epu8(load(a + 4), load(b + 4)));
    const __m128i even = _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1)));
    return _mm_and_si128(_mm_avg_epu8(even, odd), _mm_set1_epi32(0xFFFFFF));
}

using RowShrink = bool (*)(const uint32_t*, const uint32_t*, uint32_t*, int);

// The 4:3 row kernels by the upper row's quarters less one, the widest the
// processor runs.
const RowShrink* threeOfFourKernels()
{
    static constexpr RowShrink narrow[] = {threeOfFourRow<1>, threeOfFourRow<2>, threeOfFourRow<3>};
#if defined(WB_AVX2_KERNELS)
    static constexpr RowShrink wide[] = {threeOfFourRowWide<1>, threeOfFourRowWide<2>, threeOfFourRowWide<3>};
    if (takeAvx2Kernels())
        return wide;
#endif
    return narrow;
}

template <>
bool shrinkRow<uint32_t>(const uint32_t* a, const uint32_t* b, uint32_t first, bool halves, uint32_t* out, int width)
{
    if (halves) {
        __m128i differs = _mm_setzero_si128();
        int x = 0;
        for (; x + 4 <= width; x += 4)
            differs = storeCompared(out + x, halfOfEight(a + 2 * x, b + 2 * x), differs);
        bool changed = anyBits(differs);
        for (; x < width; ++x) {
            const uint32_t pixel = mix<2>(mix<2>(a[2 * x] & 0xFFFFFF, b[2 * x] & 0xFFFFFF),
                                          mix<2>(a[2 * x + 1] & 0xFFFFFF, b[2 * x + 1] & 0xFFFFFF));
            changed |= out[x] != pixel;
            out[x] = pixel;
        }
        return changed;
    }
    return threeOfFourKernels()[first - 1](a, b, out, width);
}
#endif

// The Medium and Small sizes shrink by exactly 4:3 and 2:1 each way: their
// taps and shares repeat, so they have loops of their own. False for any
// other shrink, or a destination cut at the sides.
template <typename Pixel>
bool shrinkExactly(const Canvas& dest, const RECT& to, const RECT& visible, const Canvas& source, const RECT& from,
                   uint8_t* changedRows)
{
    const int sourceWidth = from.right - from.left, sourceHeight = from.bottom - from.top;
    const int width = to.right - to.left, height = to.bottom - to.top;
    const bool halves = sourceWidth == 2 * width && sourceHeight == 2 * height;
    const bool quarters =
        3 * sourceWidth == 4 * width && 3 * sourceHeight == 4 * height && width % 3 == 0 && height % 3 == 0;
    // Part of a row, too, when it starts and ends where the pattern does.
    const int group = halves ? 1 : 3;
    const int firstColumn = visible.left - to.left, endColumn = visible.right - to.left;
    if ((!halves && !quarters) || firstColumn % group != 0 || endColumn % group != 0)
        return false;
    const int sourceFirst = from.left + (halves ? 2 * firstColumn : firstColumn / 3 * 4);
    const auto sourceRow = [&](int y) { return reinterpret_cast<const Pixel*>(source.row(y)) + sourceFirst; };
    for (int y = visible.top; y < visible.bottom; ++y) {
        const int i = y - to.top;
        // Medium's rows take 3, 2 and 1 quarters from the upper of their two.
        const int upper = halves ? from.top + 2 * i : from.top + i / 3 * 4 + i % 3;
        const uint32_t first = halves ? 2 : static_cast<uint32_t>(3 - i % 3);
        auto* out = reinterpret_cast<Pixel*>(dest.row(y)) + visible.left;
        if (shrinkRow(sourceRow(upper), sourceRow(upper + 1), first, halves, out, endColumn - firstColumn) &&
            changedRows)
            changedRows[y] = 1;
    }
    return true;
}

// Separable area averaging: the source rows under a destination row are
// mixed into one line, then the line's columns into the destination's.
// RowTaps and ColumnTaps are the axes' taps a position when small (the
// loops then unroll), 0 when they are only known at run time.
template <typename Pixel, int RowTaps, int ColumnTaps>
void averageCopy(const Canvas& dest, const RECT& to, const RECT& visible, const Canvas& source, const RECT& from,
                 const Axis& columns, const Axis& rows, uint8_t* changedRows)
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
        if (changedRows)
            changedRows[y] = 1;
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
void averageCopy(const Canvas& dest, const RECT& to, const RECT& visible, const Canvas& source, const RECT& from,
                 uint8_t* changedRows)
{
    if (shrinkExactly<Pixel>(dest, to, visible, source, from, changedRows))
        return;
    thread_local Axis columns, rows;
    columns.build(from.left, from.right - from.left, to.right - to.left);
    rows.build(from.top, from.bottom - from.top, to.bottom - to.top);
    // Shrinks by less than half take two taps each way.
    if (rows.tapsEach == 2 && columns.tapsEach == 2)
        averageCopy<Pixel, 2, 2>(dest, to, visible, source, from, columns, rows, changedRows);
    else
        averageCopy<Pixel, 0, 0>(dest, to, visible, source, from, columns, rows, changedRows);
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

void stretchCopy(const Canvas& dest, const RECT& to, const RECT& visible, const Canvas& source, const RECT& from,
                 uint8_t* changedRows)
{
    if (dest.bitsPerPixel == 8) {
        nearestCopy(dest, to, visible, source, from);
        if (changedRows)
            std::fill(changedRows + visible.top, changedRows + visible.bottom, 1);
    } else if (dest.bitsPerPixel == 16) {
        averageCopy<uint16_t>(dest, to, visible, source, from, changedRows);
    } else {
        averageCopy<uint32_t>(dest, to, visible, source, from, changedRows);
    }
}

} // namespace wb
