// The primary surface and the windows: a windowed primary draws into a
// window's client area; an exclusive primary's front buffer is shown in the
// full-screen window after every change, through the palette at 8 bits.
#include "ddraw_objects.h"
#include "faults.h"
#include "pixel_format.h"
#include "screen.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace wb {

namespace {

[[gnu::noinline]] void convert565(const uint16_t* __restrict in, uint32_t* __restrict out, int width)
{
    for (int x = 0; x < width; ++x)
        out[x] = xrgbFrom565(in[x]);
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
    // Rows are converted into a line first, so the rows that did not change
    // are neither written nor shown again.
    thread_local std::vector<uint32_t> line;
    line.resize(static_cast<size_t>(std::max(width, 0)));
    for (int y = 0; y < height; ++y) {
        uint32_t* out = area.pixels + static_cast<ptrdiff_t>(y) * area.width;
        // The exclusive display is 16 or 8 bits deep.
        if (front.bitsPerPixel == 16) {
            convert565(reinterpret_cast<const uint16_t*>(front.row(y)), line.data(), width);
        } else {
            for (int x = 0; x < width; ++x)
                line[x] = colors[front.row(y)[x]];
        }
        if (std::memcmp(out, line.data(), static_cast<size_t>(width) * 4) != 0) {
            std::memcpy(out, line.data(), static_cast<size_t>(width) * 4);
            area.changedRows[y] = 1;
        }
    }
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
    std::swap(self->pixels, self->backBuffer->pixels);
    self->opaqueRuns.forgetAll();
    self->backBuffer->opaqueRuns.forgetAll();
    wb::showFront(self);
    return DD_OK;
}
