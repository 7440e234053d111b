// Making surfaces: the primary (a window's stand-in, or an exclusive front
// buffer with its flipping back buffer) and off-screen plain surfaces.
#include "ddraw_objects.h"
#include "faults.h"
#include "pixel_format.h"

#include <memory>

namespace wb {
namespace {

// Larger requests come only from bad sizes; refusing them keeps a wrong
// number from costing gigabytes.
constexpr int maxSide = 16384;
// 268,435,456 bytes. A surface of the largest side both ways just fits at 8 bits; at 16 bits it
// needs twice that and is refused.
constexpr size_t maxBytes = size_t(1) << 28;

// CreateSurface refuses a description with any flag outside this set, rather than ignoring a
// request it does not carry out.
constexpr DWORD knownFlags =
    DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_BACKBUFFERCOUNT | DDSD_PIXELFORMAT | DDSD_CKSRCBLT;
// Masked off before the caps are compared, so a caller may ask for either kind of memory without
// changing which surface is made.
constexpr DWORD memoryCaps = DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY;

// Fills in the description but allocates no pixels. The reference taken on the owner is given back
// by the surface's destructor, so a caller that fails later can just let the pointer go.
std::unique_ptr<SurfaceObject> makeSurface(DirectDrawObject* owner, DWORD caps, int width, int height, int bits)
{
    auto surface = std::make_unique<SurfaceObject>();
    surface->owner = owner;
    surface->caps = caps;
    surface->width = width;
    surface->height = height;
    surface->bitsPerPixel = bits;
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 16 bits take 10 bytes and get a pitch
    // of 12.
    surface->pitch = (width * bytesPerPixel(bits) + 3) & ~3;
    surface->generation = lossGeneration();
    owner->AddRef();
    return surface;
}

bool allocatePixels(SurfaceObject* surface)
{
    size_t bytes = static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->height);
    if (bytes == 0 || bytes > maxBytes)
        return false;
    surface->pixels.allocate(bytes);
    return true;
}

HRESULT createPrimary(DirectDrawObject* owner, const DDSURFACEDESC& desc, LPDIRECTDRAWSURFACE* made)
{
    DWORD caps = desc.ddsCaps.dwCaps & ~memoryCaps;
    bool flipping = caps == (DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX);
    if (desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT))
        return DDERR_INVALIDPARAMS;
    // The flipping caps and a back buffer count must come together, and the count must be 1. A
    // plain primary that gives a count is refused as well.
    if (flipping != ((desc.dwFlags & DDSD_BACKBUFFERCOUNT) != 0) || (flipping && desc.dwBackBufferCount != 1))
        return DDERR_INVALIDPARAMS;
    if (!flipping && caps != DDSCAPS_PRIMARYSURFACE)
        return DDERR_INVALIDPARAMS;
    if (owner->primary)
        return DDERR_PRIMARYSURFACEALREADYEXISTS;
    if (!owner->exclusive()) {
        if (flipping)
            return DDERR_NOEXCLUSIVEMODE;
        // It stands for the screen; what it draws lands in a window.
        auto primary = makeSurface(owner, DDSCAPS_PRIMARYSURFACE, 0, 0, 32);
        // A plain pointer without a reference, or owner and surface would keep each other alive.
        // The surface's destructor clears it.
        owner->primary = primary.get();
        *made = primary.release();
        return DD_OK;
    }
    if (!owner->modeBits)
        return DDERR_INVALIDMODE;
    DWORD frontCaps = flipping ? caps | DDSCAPS_FRONTBUFFER : caps;
    auto front = makeSurface(owner, frontCaps, 640, 480, owner->modeBits);
    if (!allocatePixels(front.get()))
        return DDERR_OUTOFMEMORY;
    if (flipping) {
        // Made before the owner learns of the front buffer: if this allocation fails, both
        // surfaces are freed and the owner still has no primary.
        auto back = makeSurface(owner, DDSCAPS_BACKBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX, 640, 480, owner->modeBits);
        if (!allocatePixels(back.get()))
            return DDERR_OUTOFMEMORY;
        // The front buffer takes over this reference and releases it in its destructor.
        front->backBuffer = back.release();
    }
    owner->primary = front.get();
    *made = front.release();
    return DD_OK;
}

HRESULT createOffscreen(DirectDrawObject* owner, const DDSURFACEDESC& desc, LPDIRECTDRAWSURFACE* made)
{
    DWORD caps = desc.ddsCaps.dwCaps & ~memoryCaps;
    if (caps != DDSCAPS_OFFSCREENPLAIN || (desc.dwFlags & DDSD_BACKBUFFERCOUNT))
        return DDERR_INVALIDPARAMS;
    if ((desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT))
        return DDERR_INVALIDPARAMS;
    // The sizes are unsigned, so a negative number passed by mistake arrives as a huge one and is
    // refused here. Past this check the casts to int and the pitch calculation cannot overflow.
    if (desc.dwWidth == 0 || desc.dwHeight == 0 || desc.dwWidth > maxSide || desc.dwHeight > maxSide)
        return DDERR_INVALIDPARAMS;
    // Without a pixel format of its own the surface takes the display's depth.
    int bits = owner->displayBits();
    if (desc.dwFlags & DDSD_PIXELFORMAT) {
        bits = bitsOfPixelFormat(desc.ddpfPixelFormat);
        if (!bits)
            return DDERR_INVALIDPIXELFORMAT;
    }
    // Given the caps as asked for, memory bits included, so that GetSurfaceDesc reports them back.
    auto surface =
        makeSurface(owner, desc.ddsCaps.dwCaps, static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight), bits);
    if (!allocatePixels(surface.get()))
        return DDERR_OUTOFMEMORY;
    if (desc.dwFlags & DDSD_CKSRCBLT) {
        surface->keyed = true;
        surface->key = desc.ddckCKSrcBlt;
    }
    *made = surface.release();
    return DD_OK;
}

} // namespace
} // namespace wb

// Checks what both kinds of surface share, then hands over by the primary bit. The result is
// nulled before the later checks, so a caller sees null after any failure past that point.
HRESULT IDirectDraw::CreateSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface, IUnknown* outer)
{
    auto* self = static_cast<wb::DirectDrawObject*>(this);
    if (!desc || desc->dwSize != sizeof(DDSURFACEDESC) || !surface || outer)
        return DDERR_INVALIDPARAMS;
    *surface = nullptr;
    if (wb::faultInjected("CreateSurface"))
        return DDERR_OUTOFMEMORY;
    if (!self->level)
        return DDERR_NOCOOPERATIVELEVELSET;
    if (!(desc->dwFlags & DDSD_CAPS) || (desc->dwFlags & ~wb::knownFlags))
        return DDERR_INVALIDPARAMS;
    if (desc->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) {
        if (desc->dwFlags & DDSD_CKSRCBLT)
            return DDERR_INVALIDPARAMS;
        return wb::createPrimary(self, *desc, surface);
    }
    return wb::createOffscreen(self, *desc, surface);
}
