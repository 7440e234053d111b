// Clippers: a primary's blits are cut to the client area of the clipper's window.
#include "ddraw_objects.h"
#include "faults.h"
#include "screen.h"

HRESULT IDirectDraw::CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer)
{
    // The out pointer is cleared only once the arguments pass, so a refused argument leaves the
    // caller's variable as it was, while an injected failure leaves it null.
    if (!clipper || flags || outer)
        return DDERR_INVALIDPARAMS;
    *clipper = nullptr;
    if (wb::faultInjected("CreateClipper"))
        return DDERR_OUTOFMEMORY;
    *clipper = new wb::ClipperObject;
    return DD_OK;
}

// A null window is accepted and clears the setting, after which a primary falls back to the
// cooperative level's window. The new window is stored last, so a failed call keeps the old one.
HRESULT IDirectDrawClipper::SetHWnd(DWORD flags, HWND window)
{
    auto* self = static_cast<wb::ClipperObject*>(this);
    if (flags)
        return DDERR_INVALIDPARAMS;
    if (wb::faultInjected("SetHWnd"))
        return DDERR_GENERIC;
    wb::ClientArea area{};
    if (window && !wb::windowClientArea(window, &area))
        return DDERR_INVALIDPARAMS;
    self->window = window;
    return DD_OK;
}

HRESULT IDirectDrawClipper::GetHWnd(HWND* window)
{
    if (!window)
        return DDERR_INVALIDPARAMS;
    *window = static_cast<wb::ClipperObject*>(this)->window;
    return DD_OK;
}

ULONG IDirectDrawClipper::AddRef()
{
    return ++static_cast<wb::ClipperObject*>(this)->refs;
}

ULONG IDirectDrawClipper::Release()
{
    // The object is deleted when the count reaches zero.
    return wb::dropReference(static_cast<wb::ClipperObject*>(this));
}
