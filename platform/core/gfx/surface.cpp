// Surface methods other than blits: locking, descriptions, colour keys,
// loss and restoration, palettes, clippers and references.
#include "controls.h"
#include "ddraw_objects.h"
#include "faults.h"
#include "gdi_objects.h"
#include "pixel_format.h"

#include "os/memory.h"

#include <algorithm>
#include <atomic>

namespace wb {
namespace {

// Counts losses instead of marking surfaces: one increment makes each surface with an older
// generation read as lost, without a list of surfaces to walk. A surface made after the increment
// takes the new count and is not affected.
std::atomic<uint64_t> losses;
std::atomic<int> busyAnswers;
std::atomic<int> lockBusyAnswers;
// The pages a lock's holder wrote, kept for the next unlock.
std::vector<uint8_t> pagesWritten;
// The bands of a kept frame whose draws wait for a lock's holder to reach them.
std::vector<uint8_t> bandsWaiting;

// Takes one answer off the count if any are left, so a count of 2 gives true, true, then false. A
// failed exchange reloads `left`, so the loop tests the fresh value, and two threads cannot both
// take the last answer.
bool takeAnswer(std::atomic<int>& answers)
{
    int left = answers.load();
    while (left > 0 && !answers.compare_exchange_weak(left, left - 1)) {
    }
    return left > 0;
}

} // namespace

void loseSurfaces()
{
    ++losses;
}

void answerBusy(int times)
{
    // The new count replaces what was left rather than adding to it, and a negative one counts as
    // none.
    busyAnswers = std::max(times, 0);
}

void answerLockBusy(int times)
{
    lockBusyAnswers = std::max(times, 0);
}

// The loss count stays as it is. Set back to 0, it would fall below the generations surfaces
// already hold, and their next losses would go unnoticed by lost().
void clearSurfaceControls()
{
    busyAnswers = 0;
    lockBusyAnswers = 0;
}

uint64_t lossGeneration()
{
    return losses.load();
}

bool takeBusyAnswer()
{
    return takeAnswer(busyAnswers);
}

bool takeLockBusyAnswer()
{
    return takeAnswer(lockBusyAnswers);
}

uint64_t nextSurfaceSerial()
{
    static std::atomic<uint64_t> made;
    // Counts up before returning, so the first serial is 1 and 0 is free to mean none.
    return ++made;
}

// Call this while the old pixels, key or palette are still in place: copies held back from here
// need them as they were. endLock is the exception, since it learns what was written afterwards;
// beginLock has let those copies land by then.
void SurfaceObject::aboutToChange(const RECT& area)
{
    beforeSourceChanges(this, area);
    if (retained)
        retained->writtenOtherwise(area);
    writes.wrote(area);
}

uint8_t* SurfaceObject::beginLock(const RECT& area)
{
    locked = true;
    // The address of the area's top left pixel, not of the surface's. At 16 bits with a pitch of
    // 1280, left 10 and top 2 give 2 * 1280 + 10 * 2 = 2580 bytes in.
    uint8_t* start = pixels.forHolders() + static_cast<ptrdiff_t>(area.top) * pitch +
                     static_cast<ptrdiff_t>(area.left) * bytesPerPixel(bitsPerPixel);
    // Unwatched, nothing will tell which pixels the holder writes, so the area counts as changed
    // now and endLock marks the whole surface. Watched, the marking waits for endLock, which knows
    // the pages written.
    if (!pixels.holdersWatched()) {
        aboutToChange(area);
        opaqueRuns.forgetAll();
        return start;
    }
    // Copies held back from here may be overwritten by the holder: they
    // land first.
    beforeSourceChanges(this, area);
    if (retained)
        holdBackUnsettled(area);
    return start;
}

// Spares a lock the cost of drawing what its holder may not look at. Each waiting band is either
// drawn here or has its pages held back, so that touching one brings serveHeldBack.
void SurfaceObject::holdBackUnsettled(const RECT& area)
{
    retained->prepareForLock(area, &bandsWaiting);
    // Resizing keeps the flags earlier locks left, and bands new to the list start as not reached.
    bandsReached.resize(bandsWaiting.size());
    const size_t page = os::pageSize();
    const int bandRows = retained->bandHeight();
    for (size_t band = 0; band < bandsWaiting.size(); ++band) {
        if (!bandsWaiting[band])
            continue;
        const int top = static_cast<int>(band) * bandRows, bottom = std::min(height, top + bandRows);
        // A band an earlier holder reached (the colour matches read the
        // first row every time) costs less drawn now than held back.
        if (bandsReached[band]) {
            retained->settle(RECT{0, top, width, bottom});
            continue;
        }
        // Rounded outwards, so the range covers the band completely. With 16-row bands, a pitch of
        // 640 and 4096-byte pages, band 1 is bytes 10240 to 20480: pages 2 to 4. Page 2 also holds
        // rows of band 0, so neighbouring bands can share a page.
        const size_t first = static_cast<size_t>(top) * pitch / page;
        const size_t last = (static_cast<size_t>(bottom) * pitch + page - 1) / page;
        // If the pages cannot be held back, the band is drawn at once; otherwise the holder would
        // read rows still waiting for their draws.
        if (!pixels.holdBack(first, last - first, serveHeldBack, this))
            retained->settle(RECT{0, top, width, bottom});
    }
}

// The callback given to holdBack, with the surface as its first argument. It draws the rows that
// share the page, then opens the pages this has completed, so the holder does not stop again at
// each of them.
void SurfaceObject::serveHeldBack(void* surface, size_t page)
{
    auto* self = static_cast<SurfaceObject*>(surface);
    if (!self->retained) {
        self->pixels.readyForHolders(page, 1);
        return;
    }
    const size_t size = os::pageSize(), pitch = static_cast<size_t>(self->pitch);
    const auto height = static_cast<size_t>(self->height);
    // The rows the page touches, even in part. With a pitch of 640 and 4096-byte pages, page 2 is
    // bytes 8192 to 12288, which gives rows 12 to 19. With 16-row bands these lie in two bands, so
    // rows 0 to 31 are drawn.
    const size_t top = page * size / pitch, bottom = std::min(height, ((page + 1) * size + pitch - 1) / pitch);
    self->retained->settle(RECT{0, static_cast<int>(top), self->width, static_cast<int>(bottom)});
    // Whole bands were drawn: every page within them is ready.
    const auto bandRows = static_cast<size_t>(self->retained->bandHeight());
    const size_t drawnTop = top / bandRows * bandRows;
    const size_t drawnBottom = std::min(height, (bottom + bandRows - 1) / bandRows * bandRows);
    // Rounded inwards, because a page shared with an undrawn band must stay held back. Rows 0 to
    // 31 at a pitch of 640 end at byte 20480, so pages 0 to 4 open. At the surface's last row the
    // end rounds up instead, as no further band shares that page.
    const size_t first = (drawnTop * pitch + size - 1) / size;
    const size_t last = drawnBottom == height ? (drawnBottom * pitch + size - 1) / size : drawnBottom * pitch / size;
    if (last > first)
        self->pixels.readyForHolders(first, last - first);
    // The page that was reached opens even if the range above came out empty, so that the holder
    // can go on.
    self->pixels.readyForHolders(page, 1);
    // The next lock's holdBackUnsettled reads these flags and draws such bands at once.
    for (size_t band = drawnTop / bandRows; band * bandRows < drawnBottom && band < self->bandsReached.size(); ++band)
        self->bandsReached[band] = 1;
}

void SurfaceObject::endLock()
{
    locked = false;
    if (!pixels.holdersWatched()) {
        writes.wrote(whole());
        changed();
        return;
    }
    // Pages held back stay so: only the next holder can reach them, and
    // whatever waits for them then is drawn when it does.
    const size_t page = os::pageSize();
    pixels.takeHoldersWrites(&pagesWritten);
    // Joins neighbouring written pages into one span of rows. For flags 0, 1, 1, 0 with 4096-byte
    // pages and a pitch of 640, bytes 4096 to 12288 become a single change of rows 6 to 19. Rows
    // count at full width, since pages do not tell columns apart.
    for (size_t at = 0; at < pagesWritten.size();) {
        if (!pagesWritten[at]) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < pagesWritten.size() && pagesWritten[end])
            ++end;
        const int top = static_cast<int>(at * page / pitch);
        const int bottom = std::min(height, static_cast<int>((end * page + pitch - 1) / pitch));
        aboutToChange(RECT{0, top, width, bottom});
        opaqueRuns.forget(top, bottom);
        at = end;
    }
    changed();
}

// Copies held back from here land first, while the pixels still exist. The owner goes last: its
// `primary` is read just before, and this may be the last reference to it.
SurfaceObject::~SurfaceObject()
{
    beforeSourceChanges(this, whole(), true);
    stopRetaining(this);
    if (dc)
        destroyContext(dc);
    if (palette)
        palette->Release();
    if (clipper)
        clipper->Release();
    if (backBuffer)
        backBuffer->Release();
    if (owner->primary == this)
        owner->primary = nullptr;
    owner->Release();
}

// A surface made at count 0 is lost once loseSurfaces raises it to 1, and stays so until Restore
// brings its generation up to date.
bool SurfaceObject::lost() const
{
    return generation < lossGeneration();
}

// The surface's own palette wins, then the primary's, then the default. The result points into the
// palette object, so use it only while that palette stays attached.
const PALETTEENTRY* SurfaceObject::colors() const
{
    if (palette)
        return palette->entries;
    if (owner->primary && owner->primary->palette)
        return owner->primary->palette->entries;
    return defaultPalette();
}

// A view, not a copy: it borrows the surface's pixels and palette and must not outlive either.
Canvas SurfaceObject::canvas()
{
    Canvas canvas;
    canvas.pixels = pixels.data();
    canvas.width = width;
    canvas.height = height;
    canvas.pitch = pitch;
    canvas.bitsPerPixel = bitsPerPixel;
    canvas.palette = bitsPerPixel == 8 ? colors() : nullptr;
    return canvas;
}

// A primary that stands for a window has no pixels of its own, so there is nothing to show from
// it.
void SurfaceObject::changed()
{
    if (isPrimary() && !pixels.empty())
        showFront(this);
}

} // namespace wb

using wb::SurfaceObject;
using wb::surfaceObject;

HRESULT IDirectDrawSurface::GetAttachedSurface(LPDDSCAPS caps, LPDIRECTDRAWSURFACE* attached)
{
    SurfaceObject* self = surfaceObject(this);
    if (!caps || !attached)
        return DDERR_INVALIDPARAMS;
    *attached = nullptr;
    if (wb::faultInjected("GetAttachedSurface"))
        return DDERR_GENERIC;
    // The caps must be exactly the back buffer bit; combined with any other they find nothing.
    if (caps->dwCaps != DDSCAPS_BACKBUFFER || !self->backBuffer)
        return DDERR_NOTFOUND;
    // The caller gets a reference of its own to release, apart from the one the front buffer
    // holds.
    self->backBuffer->AddRef();
    *attached = self->backBuffer;
    return DD_OK;
}

HRESULT IDirectDrawSurface::Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE event)
{
    SurfaceObject* self = surfaceObject(this);
    if (!desc || desc->dwSize != sizeof(DDSURFACEDESC) || event || (flags & ~DDLOCK_WAIT))
        return DDERR_INVALIDPARAMS;
    if (wb::faultInjected("Lock"))
        return DDERR_GENERIC;
    // Taken after the argument checks, so a malformed call does not use up one of the answers set
    // by answerLockBusy.
    if (wb::takeLockBusyAnswer())
        return DDERR_WASSTILLDRAWING;
    if (self->lost())
        return DDERR_SURFACELOST;
    if (self->drawsIntoWindow())
        return DDERR_UNSUPPORTED;
    if (self->busy())
        return DDERR_SURFACEBUSY;
    RECT whole = {0, 0, self->width, self->height};
    RECT area = rect ? *rect : whole;
    // Right and bottom are exclusive: on a surface 640 wide, right may be 640 but not 641. Empty
    // rectangles are refused too.
    if (area.left < 0 || area.top < 0 || area.right > self->width || area.bottom > self->height ||
        area.left >= area.right || area.top >= area.bottom)
        return DDERR_INVALIDRECT;
    // This clears the whole description, so the pointer and its flag have to be set afterwards.
    GetSurfaceDesc(desc);
    desc->dwFlags |= DDSD_LPSURFACE;
    desc->lpSurface = self->beginLock(area);
    return DD_OK;
}

HRESULT IDirectDrawSurface::Unlock(LPVOID)
{
    SurfaceObject* self = surfaceObject(this);
    if (!self->locked)
        return DDERR_NOTLOCKED;
    self->endLock();
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetSurfaceDesc(LPDDSURFACEDESC desc)
{
    SurfaceObject* self = surfaceObject(this);
    if (!desc || desc->dwSize != sizeof(DDSURFACEDESC))
        return DDERR_INVALIDPARAMS;
    *desc = DDSURFACEDESC{};
    desc->dwSize = sizeof(DDSURFACEDESC);
    desc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc->dwWidth = static_cast<DWORD>(self->width);
    desc->dwHeight = static_cast<DWORD>(self->height);
    desc->lPitch = self->pitch;
    desc->ddpfPixelFormat = wb::describePixelFormat(self->bitsPerPixel);
    desc->ddsCaps.dwCaps = self->caps;
    if (self->backBuffer) {
        desc->dwFlags |= DDSD_BACKBUFFERCOUNT;
        desc->dwBackBufferCount = 1;
    }
    if (self->keyed) {
        desc->dwFlags |= DDSD_CKSRCBLT;
        desc->ddckCKSrcBlt = self->key;
    }
    return DD_OK;
}

HRESULT IDirectDrawSurface::SetColorKey(DWORD flags, LPDDCOLORKEY key)
{
    SurfaceObject* self = surfaceObject(this);
    if (flags != DDCKEY_SRCBLT)
        return DDERR_INVALIDPARAMS;
    if (wb::faultInjected("SetColorKey"))
        return DDERR_GENERIC;
    // Copies held back from here must land under the old key. The opaque runs are forgotten below
    // because they depend on which colour is keyed out.
    self->aboutToChange(self->whole());
    // A null key turns keying off.
    self->keyed = key != nullptr;
    self->key = key ? *key : DDCOLORKEY{};
    self->opaqueRuns.forgetAll();
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetColorKey(DWORD flags, LPDDCOLORKEY key)
{
    SurfaceObject* self = surfaceObject(this);
    if (flags != DDCKEY_SRCBLT || !key)
        return DDERR_INVALIDPARAMS;
    if (!self->keyed)
        return DDERR_NOCOLORKEY;
    *key = self->key;
    return DD_OK;
}

HRESULT IDirectDrawSurface::Restore()
{
    SurfaceObject* self = surfaceObject(this);
    if (wb::faultInjected("Restore"))
        return DDERR_GENERIC;
    // A restored surface has lost what it held; a flipping chain comes back whole.
    for (SurfaceObject* surface : {self, self->backBuffer}) {
        // Each surface is checked by itself, so one that is not lost keeps its pixels. The back
        // buffer is null outside a flipping chain.
        if (surface && surface->lost()) {
            if (surface->retained)
                surface->retained->settleAndForget();
            surface->aboutToChange(surface->whole());
            std::fill(surface->pixels.begin(), surface->pixels.end(), 0);
            surface->generation = wb::lossGeneration();
            surface->opaqueRuns.forgetAll();
        }
    }
    return DD_OK;
}

HRESULT IDirectDrawSurface::IsLost()
{
    return surfaceObject(this)->lost() ? DDERR_SURFACELOST : DD_OK;
}

HRESULT IDirectDrawSurface::SetPalette(LPDIRECTDRAWPALETTE palette)
{
    SurfaceObject* self = surfaceObject(this);
    if (wb::faultInjected("SetPalette"))
        return DDERR_GENERIC;
    if (self->lost())
        return DDERR_SURFACELOST;
    if (palette && self->bitsPerPixel != 8)
        return DDERR_INVALIDPIXELFORMAT;
    auto* next = static_cast<wb::PaletteObject*>(palette);
    // Both this and the reference on the new palette come before the old one is released:
    // held-back copies may need the old colours, and setting the same palette again must not drop
    // its last reference.
    self->aboutToChange(self->whole());
    if (next)
        next->AddRef();
    if (self->palette)
        self->palette->Release();
    self->palette = next;
    self->changed();
    return DD_OK;
}

HRESULT IDirectDrawSurface::SetClipper(LPDIRECTDRAWCLIPPER clipper)
{
    SurfaceObject* self = surfaceObject(this);
    if (wb::faultInjected("SetClipper"))
        return DDERR_GENERIC;
    auto* next = static_cast<wb::ClipperObject*>(clipper);
    // Referenced before the old clipper is released, in case both are the same object.
    if (next)
        next->AddRef();
    if (self->clipper)
        self->clipper->Release();
    self->clipper = next;
    return DD_OK;
}

ULONG IDirectDrawSurface::AddRef()
{
    return ++surfaceObject(this)->refs;
}

ULONG IDirectDrawSurface::Release()
{
    return wb::dropReference(surfaceObject(this));
}
