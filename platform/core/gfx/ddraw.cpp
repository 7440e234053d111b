// The DirectDraw object: cooperative levels and the exclusive display mode.
// The desktop's own mode is never changed: the full-screen window shows the
// 640x480 picture scaled.
#include "ddraw_objects.h"
#include "faults.h"
#include "screen.h"

namespace wb {
namespace {

// Only one DirectDraw object at a time may hold the display.
DirectDrawObject* exclusiveOwner;

DirectDrawObject* directDrawObject(IDirectDraw* directDraw)
{
    return static_cast<DirectDrawObject*>(directDraw);
}

// Probes the window by asking for its client area and discards the result; a null window counts as
// missing.
bool windowExists(HWND window)
{
    ClientArea area{};
    return window && windowClientArea(window, &area);
}

} // namespace

// Resets the mode through the window it was set on, so callers must run this before they store a
// new window. The level stays as it is, and giving up ownership is harmless when another object
// holds the display.
void DirectDrawObject::releaseExclusive()
{
    if (modeBits)
        setDisplayMode(window, 0, 0, 0);
    modeBits = 0;
    if (exclusiveOwner == this)
        exclusiveOwner = nullptr;
}

} // namespace wb

using wb::DirectDrawObject;

HRESULT DirectDrawCreate(GUID* guid, LPDIRECTDRAW* directDraw, IUnknown* outer)
{
    if (!directDraw || guid || outer)
        return DDERR_INVALIDPARAMS;
    *directDraw = nullptr;
    if (wb::faultInjected("DirectDrawCreate"))
        return DDERR_GENERIC;
    *directDraw = new DirectDrawObject;
    return DD_OK;
}

HRESULT IDirectDraw::SetCooperativeLevel(HWND window, DWORD flags)
{
    DirectDrawObject* self = wb::directDrawObject(this);
    if (wb::faultInjected("SetCooperativeLevel"))
        return DDERR_GENERIC;
    if (flags == DDSCL_NORMAL) {
        if (window && !wb::windowExists(window))
            return DDERR_INVALIDPARAMS;
        self->releaseExclusive();
    } else if (flags == (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)) {
        if (!wb::windowExists(window))
            return DDERR_INVALIDPARAMS;
        // Only a different owner is refused. The current owner may call again, and with the same
        // window it keeps its display mode.
        if (wb::exclusiveOwner && wb::exclusiveOwner != self)
            return DDERR_EXCLUSIVEMODEALREADYSET;
        // Moving to another window first resets the mode on the old one. That also clears the
        // owner, which is why ownership is taken after this step, and the mode has to be set
        // again.
        if (self->exclusive() && self->window != window)
            self->releaseExclusive();
        wb::exclusiveOwner = self;
    } else {
        return DDERR_INVALIDPARAMS;
    }
    // Reached only when every check has passed, so a refused call leaves the level and window
    // unchanged.
    self->level = flags;
    self->window = window;
    return DD_OK;
}

HRESULT IDirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel)
{
    DirectDrawObject* self = wb::directDrawObject(this);
    // A test can refuse one depth only, to reach the 8-bit fallback.
    const char* depthFault = bitsPerPixel == 16 ? "SetDisplayMode16" : "SetDisplayMode8";
    if (wb::faultInjected("SetDisplayMode") || wb::faultInjected(depthFault))
        return DDERR_GENERIC;
    if (!self->exclusive())
        return DDERR_NOEXCLUSIVEMODE;
    if (width != 640 || height != 480 || (bitsPerPixel != 16 && bitsPerPixel != 8))
        return DDERR_INVALIDMODE;
    // From here displayBits() reports this depth, so surfaces made without a format of their own
    // follow it.
    self->modeBits = static_cast<int>(bitsPerPixel);
    wb::setDisplayMode(self->window, 640, 480, self->modeBits);
    return DD_OK;
}

// Only the mode goes: the level and the ownership of the display remain, and displayBits() falls
// back to 32.
HRESULT IDirectDraw::RestoreDisplayMode()
{
    DirectDrawObject* self = wb::directDrawObject(this);
    if (self->modeBits)
        wb::setDisplayMode(self->window, 0, 0, 0);
    self->modeBits = 0;
    return DD_OK;
}

ULONG IDirectDraw::AddRef()
{
    return ++wb::directDrawObject(this)->refs;
}

ULONG IDirectDraw::Release()
{
    DirectDrawObject* self = wb::directDrawObject(this);
    ULONG left = --self->refs;
    if (left == 0) {
        // Must come before the delete, or exclusiveOwner would keep pointing at freed memory and
        // block other objects from going exclusive.
        self->releaseExclusive();
        delete self;
    }
    return left;
}
