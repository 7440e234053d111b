#include "letterbox.h"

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
    if (width <= 0 || height <= 0)
        return shown;
    if (static_cast<long>(windowWidth) * height > static_cast<long>(windowHeight) * width)
        shown.width = static_cast<int>(static_cast<long>(windowHeight) * width / height);
    else
        shown.height = static_cast<int>(static_cast<long>(windowWidth) * height / width);
    shown.x = (windowWidth - shown.width) / 2;
    shown.y = (windowHeight - shown.height) / 2;
    return shown;
}

int wholeScale(const Placement& shown, int width, int height)
{
    if (width <= 0 || height <= 0 || shown.width % width != 0)
        return 0;
    const int scale = shown.width / width;
    return scale > 0 && shown.height == scale * height ? scale : 0;
}

void pictureFromWindow(const Placement& shown, int width, int height, int* x, int* y)
{
    if (shown.width <= 0 || shown.height <= 0)
        return;
    const auto scale = [](int at, int start, int size, int shownSize) {
        const long scaled = (static_cast<long>(at) - start) * size;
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
    switch (scale) {
    case 1:
        std::memcpy(out, in, static_cast<size_t>(width) * 4);
        break;
    case 2:
        widen<2>(in, width, out);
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

} // namespace

#if defined(__SSE2__)
// Doubled rows go straight to memory, written once each, both at a time: the
// window system reads them from there, and the cache keeps what is drawn next.
bool doubleStreaming(const uint32_t* in, int width, uint32_t* out, int pitch)
{
    if (width % 4 != 0 || reinterpret_cast<uintptr_t>(out) % 16 != 0 || pitch % 4 != 0)
        return false;
    auto* upper = reinterpret_cast<__m128i*>(out);
    auto* lower = reinterpret_cast<__m128i*>(out + pitch);
    for (int x = 0; x < width; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        const __m128i left = _mm_unpacklo_epi32(four, four), right = _mm_unpackhi_epi32(four, four);
        _mm_stream_si128(upper + x / 2, left);
        _mm_stream_si128(upper + x / 2 + 1, right);
        _mm_stream_si128(lower + x / 2, left);
        _mm_stream_si128(lower + x / 2 + 1, right);
    }
    return true;
}
#endif

void enlargeRows(const uint32_t* picture, int width, int first, int end, int scale, const Placement& shown,
                 uint32_t* window, int pitch)
{
#if defined(__SSE2__)
    if (scale == 2) {
        bool streamed = true;
        for (int y = first; y < end && streamed; ++y)
            streamed = doubleStreaming(picture + static_cast<ptrdiff_t>(y) * width, width,
                                       window + static_cast<ptrdiff_t>(shown.y + y * 2) * pitch + shown.x, pitch);
        _mm_sfence();
        if (streamed)
            return;
    }
#endif
    for (int y = first; y < end; ++y) {
        uint32_t* out = window + static_cast<ptrdiff_t>(shown.y + y * scale) * pitch + shown.x;
        widenBy(picture + static_cast<ptrdiff_t>(y) * width, width, scale, out);
        for (int k = 1; k < scale; ++k)
            std::memcpy(out + static_cast<ptrdiff_t>(k) * pitch, out, static_cast<size_t>(width) * scale * 4);
    }
}

void fillBars(uint32_t* window, int windowWidth, int windowHeight, int pitch, const Placement& shown)
{
    for (int y = 0; y < windowHeight; ++y) {
        uint32_t* row = window + static_cast<ptrdiff_t>(y) * pitch;
        if (y < shown.y || y >= shown.y + shown.height) {
            std::fill_n(row, windowWidth, 0u);
            continue;
        }
        std::fill_n(row, shown.x, 0u);
        std::fill(row + shown.x + shown.width, row + windowWidth, 0u);
    }
}

} // namespace wb
