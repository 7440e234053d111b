/*
 * Fits a picture into a window with its shape kept, maps window positions back to picture pixels,
 * and writes the enlarged pixels and the black bars. The placement from letterbox feeds all the
 * other steps. wholeScale tells whether it is an exact multiple, and enlargeRows needs that
 * factor. Doubling has its own vector path, while other factors widen one row and copy it down.
 * Pitches here count pixels, not bytes, and the writers do no clipping, so the placement must lie
 * inside the window.
 */
#include "letterbox.h"
#include "wide_vectors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wb {

Placement letterbox(int width, int height, int windowWidth, int windowHeight)
{
    Placement shown{0, 0, windowWidth, windowHeight};
    // An empty picture has no shape to keep and would divide by zero below, so it gets the whole
    // window.
    if (width <= 0 || height <= 0)
        return shown;
    // Cross products compare the two shapes without rounding. For 640x480 in 1920x1080, 921600 >
    // 691200 means the window is wider, so the height stays 1080 and the width becomes 1080 * 640
    // / 480 = 1440, with x = 240.
    if (static_cast<long>(windowWidth) * height > static_cast<long>(windowHeight) * width)
        shown.width = static_cast<int>(static_cast<long>(windowHeight) * width / height);
    else
        shown.height = static_cast<int>(static_cast<long>(windowWidth) * height / width);
    // An odd remainder goes to the right or bottom: 5 spare columns leave 2 on the left and 3 on
    // the right.
    shown.x = (windowWidth - shown.width) / 2;
    shown.y = (windowHeight - shown.height) / 2;
    return shown;
}

int wholeScale(const Placement& shown, int width, int height)
{
    if (width <= 0 || height <= 0 || shown.width % width != 0)
        return 0;
    const int scale = shown.width / width;
    // Both sides must grow by the same factor. 640x480 shown at 1280x960 gives 2, while a width of
    // 1440 already fails the remainder test above.
    return scale > 0 && shown.height == scale * height ? scale : 0;
}

void pictureFromWindow(const Placement& shown, int width, int height, int* x, int* y)
{
    // With an empty placement the position is left as it was.
    if (shown.width <= 0 || shown.height <= 0)
        return;
    const auto scale = [](int at, int start, int size, int shownSize) {
        const long scaled = (static_cast<long>(at) - start) * size;
        // Division truncates towards zero, so negative values are shifted first to round down. One
        // pixel left of a 640-wide picture shown at 1280 gives (-640 - 1280 + 1) / 1280 = -1;
        // plain division would give 0, the first column.
        return static_cast<int>(scaled >= 0 ? scaled / shownSize : (scaled - shownSize + 1) / shownSize);
    };
    *x = scale(*x, shown.x, width, shown.width);
    *y = scale(*y, shown.y, height, shown.height);
}

namespace {

// One picture row widened `Scale` times; a fixed factor lets the compiler
// widen the loop.
template <int Scale>
void widen(const uint32_t* __restrict in, int width, uint32_t* __restrict out)
{
    for (int x = 0; x < width; ++x)
        for (int k = 0; k < Scale; ++k)
            out[x * Scale + k] = in[x];
}

void widenBy(const uint32_t* in, int width, int scale, uint32_t* out)
{
    // Factor 2 does not come here from enlargeRows, which sends it to doubleRow.
    switch (scale) {
    case 1:
        std::memcpy(out, in, static_cast<size_t>(width) * 4);
        break;
    case 3:
        widen<3>(in, width, out);
        break;
    default:
        for (int x = 0; x < width; ++x)
            std::fill_n(out + static_cast<ptrdiff_t>(x) * scale, scale, in[x]);
        break;
    }
}

// A doubled row is stored into both window rows from the registers: copying
// the first row into the second would read back stores still in flight.
void doubleRowNarrow(const uint32_t* __restrict in, int width, uint32_t* __restrict top, uint32_t* __restrict bottom)
{
    int x = 0;
#if defined(__SSE2__)
    // Four pixels a b c d become a a b b and c c d d. The loop stops while four whole pixels
    // remain to be read, and the scalar loop below takes the last 0 to 3, or the whole row without
    // SSE2.
    for (; x + 4 <= width; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        const __m128i low = _mm_unpacklo_epi32(four, four), high = _mm_unpackhi_epi32(four, four);
        for (uint32_t* row : {top, bottom}) {
            auto* to = reinterpret_cast<__m128i*>(row + 2 * x);
            _mm_storeu_si128(to, low);
            _mm_storeu_si128(to + 1, high);
        }
    }
#endif
    for (; x < width; ++x)
        top[2 * x] = top[2 * x + 1] = bottom[2 * x] = bottom[2 * x + 1] = in[x];
}

#if defined(WB_AVX2_KERNELS)
// Eight pixels into sixteen a step, each half spread by one permute.
[[gnu::target("avx2")]] void doubleRowWide(const uint32_t* __restrict in, int width, uint32_t* __restrict top,
                                           uint32_t* __restrict bottom)
{
    // These indices may cross the middle of the register. The AVX2 unpack instructions work within
    // each 128-bit half and would give the pixels in the wrong order.
    const __m256i lowHalf = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    const __m256i highHalf = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
        const __m256i low = _mm256_permutevar8x32_epi32(eight, lowHalf);
        const __m256i high = _mm256_permutevar8x32_epi32(eight, highHalf);
        for (uint32_t* row : {top, bottom}) {
            auto* to = reinterpret_cast<__m256i*>(row + 2 * x);
            _mm256_storeu_si256(to, low);
            _mm256_storeu_si256(to + 1, high);
        }
    }
    // The last 0 to 7 pixels go to the narrow version, with the outputs advanced twice as far as
    // the input.
    doubleRowNarrow(in + x, width - x, top + 2 * x, bottom + 2 * x);
}
#endif

} // namespace

void doubleRow(const uint32_t* in, int width, uint32_t* top, uint32_t* bottom)
{
#if defined(WB_AVX2_KERNELS)
    // The wide version is compiled for AVX2 whatever the rest of the build targets, so it may run
    // only after this check. Both versions write the same pixels.
    if (takeAvx2Kernels()) {
        doubleRowWide(in, width, top, bottom);
        return;
    }
#endif
    doubleRowNarrow(in, width, top, bottom);
}

void enlargeRows(const uint32_t* picture, int width, int first, int end, int scale, const Placement& shown,
                 uint32_t* window, int pitch)
{
    for (int y = first; y < end; ++y) {
        const uint32_t* in = picture + static_cast<ptrdiff_t>(y) * width;
        // Picture row y starts at window row shown.y + y * scale: row 3 at scale 2 under a 60-row
        // bar fills rows 66 and 67. Separate ranges of picture rows therefore write separate
        // window rows.
        uint32_t* out = window + static_cast<ptrdiff_t>(shown.y + y * scale) * pitch + shown.x;
        if (scale == 2) {
            doubleRow(in, width, out, out + pitch);
            continue;
        }
        widenBy(in, width, scale, out);
        // The first window row is complete by now, so the others are plain copies of it.
        for (int k = 1; k < scale; ++k)
            std::memcpy(out + static_cast<ptrdiff_t>(k) * pitch, out, static_cast<size_t>(width) * scale * 4);
    }
}

void fillBars(uint32_t* window, int windowWidth, int windowHeight, int pitch, const Placement& shown)
{
    for (int y = 0; y < windowHeight; ++y) {
        uint32_t* row = window + static_cast<ptrdiff_t>(y) * pitch;
        // Rows above and below the picture are cleared whole, the others only beside it. With x =
        // 240 and width 1440 in a 1920 window, columns 0 to 239 and 1680 to 1919 turn black.
        // Pixels between the window's width and the pitch are not touched.
        if (y < shown.y || y >= shown.y + shown.height) {
            std::fill_n(row, windowWidth, 0u);
            continue;
        }
        std::fill_n(row, shown.x, 0u);
        std::fill(row + shown.x + shown.width, row + windowWidth, 0u);
    }
}

} // namespace wb
