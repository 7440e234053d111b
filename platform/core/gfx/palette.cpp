// Palettes of 256 entries for the 8-bit display.
#include "ddraw_objects.h"
#include "faults.h"

#include <algorithm>

HRESULT IDirectDraw::CreatePalette(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette, IUnknown* outer)
{
    if (!palette || !entries || outer)
        return DDERR_INVALIDPARAMS;
    *palette = nullptr;
    // The 8-bit flag is required, the flag allowing all 256 entries is optional, and any other
    // flag is refused.
    if ((flags & ~DDPCAPS_ALLOW256) != DDPCAPS_8BIT)
        return DDERR_INVALIDPARAMS;
    if (wb::faultInjected("CreatePalette"))
        return DDERR_OUTOFMEMORY;
    auto* made = new wb::PaletteObject;
    // The caller's array must hold 256 entries. They are copied, so later changes to that array do
    // not reach the palette.
    std::copy(entries, entries + 256, made->entries);
    *palette = made;
    return DD_OK;
}

HRESULT IDirectDrawPalette::GetEntries(DWORD, DWORD base, DWORD count, LPPALETTEENTRY entries)
{
    auto* self = static_cast<wb::PaletteObject*>(this);
    // Testing base first keeps the unsigned subtraction from wrapping. Base 250 allows up to 6
    // entries, and base 256 only a count of 0.
    if (!entries || base > 256 || count > 256 - base)
        return DDERR_INVALIDPARAMS;
    std::copy(self->entries + base, self->entries + base + count, entries);
    return DD_OK;
}

HRESULT IDirectDrawPalette::SetEntries(DWORD, DWORD base, DWORD count, LPPALETTEENTRY entries)
{
    auto* self = static_cast<wb::PaletteObject*>(this);
    // The same bounds as in GetEntries, checked before the copy, so a refused call changes no
    // entry.
    if (!entries || base > 256 || count > 256 - base)
        return DDERR_INVALIDPARAMS;
    std::copy(entries, entries + count, self->entries + base);
    return DD_OK;
}

ULONG IDirectDrawPalette::AddRef()
{
    return ++static_cast<wb::PaletteObject*>(this)->refs;
}

ULONG IDirectDrawPalette::Release()
{
    return wb::dropReference(static_cast<wb::PaletteObject*>(this));
}
