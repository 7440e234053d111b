// The primary surface and the windows: a windowed primary draws into a
// window's client area; an exclusive primary's front buffer is shown in the
// full-screen window after every change, through the palette at 8 bits.
#include "ddraw_objects.h"
#include "faults.h"
#include "letterbox.h"
#include "pixel_format.h"
#include "screen.h"
#include "wide_vectors.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wb {

namespace {

#if defined(__SSE2__)
// A channel's bits repeated below themselves are its value times 33 (65 for
// green) over 4 (16): with the channel kept in place, one high-half multiply
// does both. Eight pixels into two registers of four.
inline void widen565(__m128i pixels, __m128i* low, __m128i* high)
{
    const __m128i red =
        _mm_mulhi_epu16(_mm_and_si128(pixels, _mm_set1_epi16(static_cast<short>(0xF800))), _mm_set1_epi16(264));
    const __m128i green = _mm_mulhi_epu16(_mm_and_si128(pixels, _mm_set1_epi16(0x07E0)), _mm_set1_epi16(8320));
    const __m128i blue = _mm_mulhi_epu16(_mm_slli_epi16(pixels, 11), _mm_set1_epi16(264));
    const __m128i greenBlue = _mm_or_si128(_mm_slli_epi16(green, 8), blue);
    *low = _mm_unpacklo_epi16(greenBlue, red);
    *high = _mm_unpackhi_epi16(greenBlue, red);
}
#endif

// The row converted into the window's row, compared as it is written: true
// when any pixel differs from what the row held.
bool convert565Narrow(const uint16_t* __restrict in, uint32_t* __restrict out, int width)
{
    int x = 0;
    bool changed = false;
#if defined(__SSE2__)
    __m128i differs = _mm_setzero_si128();
    for (; x + 8 <= width; x += 8) {
        __m128i low, high;
        widen565(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)), &low, &high);
        auto* to = reinterpret_cast<__m128i*>(out + x);
        differs = _mm_or_si128(differs, _mm_xor_si128(_mm_loadu_si128(to), low));
        differs = _mm_or_si128(differs, _mm_xor_si128(_mm_loadu_si128(to + 1), high));
        _mm_storeu_si128(to, low);
        _mm_storeu_si128(to + 1, high);
    }
    changed = _mm_movemask_epi8(_mm_cmpeq_epi8(differs, _mm_setzero_si128())) != 0xFFFF;
#endif
    for (; x < width; ++x) {
        const uint32_t pixel = xrgbFrom565(in[x]);
        changed |= out[x] != pixel;
        out[x] = pixel;
    }
    return changed;
}

#if defined(WB_AVX2_KERNELS)
// Sixteen pixels at a time; the halves' widened words are put back in order.
[[gnu::target("avx2")]] bool convert565Wide(const uint16_t* __restrict in, uint32_t* __restrict out, int width)
{
    int x = 0;
    __m256i differs = _mm256_setzero_si256();
    for (; x + 16 <= width; x += 16) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
        const __m256i red = _mm256_mulhi_epu16(_mm256_and_si256(pixels, _mm256_set1_epi16(static_cast<short>(0xF800))),
                                               _mm256_set1_epi16(264));
        const __m256i green =
            _mm256_mulhi_epu16(_mm256_and_si256(pixels, _mm256_set1_epi16(0x07E0)), _mm256_set1_epi16(8320));
        const __m256i blue = _mm256_mulhi_epu16(_mm256_slli_epi16(pixels, 11), _mm256_set1_epi16(264));
        const __m256i greenBlue = _mm256_or_si256(_mm256_slli_epi16(green, 8), blue);
        const __m256i low = _mm256_unpacklo_epi16(greenBlue, red), high = _mm256_unpackhi_epi16(greenBlue, red);
        const __m256i first = _mm256_permute2x128_si256(low, high, 0x20);
        const __m256i second = _mm256_permute2x128_si256(low, high, 0x31);
        auto* to = reinterpret_cast<__m256i*>(out + x);
        differs = _mm256_or_si256(differs, _mm256_xor_si256(_mm256_loadu_si256(to), first));
        differs = _mm256_or_si256(differs, _mm256_xor_si256(_mm256_loadu_si256(to + 1), second));
        _mm256_storeu_si256(to, first);
        _mm256_storeu_si256(to + 1, second);
    }
    const bool changed = !_mm256_testz_si256(differs, differs);
    return convert565Narrow(in + x, out + x, width - x) || changed;
}
#endif

bool convert565(const uint16_t* in, uint32_t* out, int width)
{
#if defined(WB_AVX2_KERNELS)
    if (takeAvx2Kernels())
        return convert565Wide(in, out, width);
#endif
    return convert565Narrow(in, out, width);
}

// The same for palette indices.
bool convert8(const uint8_t* in, const uint32_t* colors, uint32_t* out, int width)
{
    bool changed = false;
    for (int x = 0; x < width; ++x) {
        const uint32_t pixel = colors[in[x]];
        changed |= out[x] != pixel;
        out[x] = pixel;
    }
    return changed;
}

} // namespace

HWND primaryWindow(const SurfaceObject* primary)
{
    if (primary->clipper && primary->clipper->window)
        return primary->clipper->window;
    return primary->owner->window;
}

void showFront(SurfaceObject* primary)
{
    HWND window = primary->owner->window;
    ClientArea area{};
    if (!window || !windowClientArea(window, &area) || !area.pixels)
        return;
    Canvas front = primary->canvas();
    int width = std::min(area.width, front.width), height = std::min(area.height, front.height);
    uint32_t colors[256];
    if (front.bitsPerPixel == 8)
        for (uint32_t i = 0; i < 256; ++i)
            colors[i] = xrgbFromPixel(8, i, front.palette);
    // Only the rows that changed are shown again. Where the screen shows
    // the window doubled, they are doubled onto it here, from the cache.
    DoubledRows doubled{};
    const bool doubles = windowDoubledRows(window, &doubled);
    for (int y = 0; y < height; ++y) {
        uint32_t* out = area.pixels + static_cast<ptrdiff_t>(y) * area.width;
        // The exclusive display is 16 or 8 bits deep.
        const bool changed = front.bitsPerPixel == 16
                                 ? convert565(reinterpret_cast<const uint16_t*>(front.row(y)), out, width)
                                 : convert8(front.row(y), colors, out, width);
        if (!changed)
            continue;
        if (doubles) {
            uint32_t* screen = doubled.top + static_cast<ptrdiff_t>(2 * y) * doubled.pitch;
            doubleRow(out, area.width, screen, screen + doubled.pitch);
            area.changedRows[y] = rowDrawnAndDoubled;
        } else {
            area.changedRows[y] = rowDrawn;
        }
    }
    windowDrawnOtherwise();
    windowClientChanged(window);
}

} // namespace wb

HRESULT IDirectDrawSurface::Flip(LPDIRECTDRAWSURFACE override, DWORD flags)
{
    wb::SurfaceObject* self = wb::surfaceObject(this);
    if (flags & ~DDFLIP_WAIT)
        return DDERR_INVALIDPARAMS;
    if (!self->backBuffer)
        return DDERR_NOTFLIPPABLE;
    if (override && override != self->backBuffer)
        return DDERR_INVALIDPARAMS;
    if (wb::faultInjected("Flip"))
        return DDERR_GENERIC;
    if (wb::takeBusyAnswer())
        return DDERR_WASSTILLDRAWING;
    if (self->lost() || self->backBuffer->lost())
        return DDERR_SURFACELOST;
    if (self->busy() || self->backBuffer->busy())
        return DDERR_SURFACEBUSY;
    // The buffers trade memory, so the back buffer pointer the game holds
    // always names the buffer it draws into.
    self->aboutToChange(self->whole());
    self->backBuffer->aboutToChange(self->backBuffer->whole());
    std::swap(self->pixels, self->backBuffer->pixels);
    self->opaqueRuns.forgetAll();
    self->backBuffer->opaqueRuns.forgetAll();
    wb::showFront(self);
    return DD_OK;
}
