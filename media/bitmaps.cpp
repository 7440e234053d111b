/*
 * Turns bitmaps from a module or a file into DirectDraw surfaces and palettes, and finds the raw
 * pixel value a GDI colour becomes on a surface. Loading a pool joins these steps: in full screen
 * its palette goes onto the primary surface first, then the pool surface is made and its
 * transparent colour keyed by the matched value. The palette comes first because on a palettised
 * display pixel values are indexes into it. GDI bitmaps are deleted here once copied, while
 * surfaces and palettes pass to the caller or the globals.
 */
#include "media/bitmaps.h"

#include "media/restore.h"

#include "state/globals.h"
#include "state/size_modes.h"

#include <cstring>

namespace {

// From the module first, then as a BMP file of the same name.
HBITMAP loadBitmap(LPCSTR name, int width, int height, HMODULE module)
{
    // A width and height of 0 mean the bitmap's own size, as LR_DEFAULTSIZE is not given. A DIB
    // section keeps the bitmap's own pixel format instead of converting it to the display's.
    HANDLE image = LoadImageA(module, name, IMAGE_BITMAP, width, height, LR_CREATEDIBSECTION);
    if (!image)
        image = LoadImageA(nullptr, name, IMAGE_BITMAP, width, height, LR_CREATEDIBSECTION | LR_LOADFROMFILE);
    return static_cast<HBITMAP>(image);
}

// The 3-3-2 colour cube that every entry a bitmap does not give keeps.
void fillDefaultPalette(PALETTEENTRY (&entries)[256])
{
    for (int i = 0; i < 256; ++i) {
        // Red is the top three bits, green the next three, blue the last two. Entry 182 (binary
        // 101 101 10) gives 5 * 255 / 7 = 182 for red and green and 2 * 255 / 3 = 170 for blue.
        // Multiplying first lets the highest step reach exactly 255.
        entries[i].peRed = static_cast<BYTE>(((i >> 5) & 7) * 255 / 7);
        entries[i].peGreen = static_cast<BYTE>(((i >> 2) & 7) * 255 / 7);
        entries[i].peBlue = static_cast<BYTE>((i & 3) * 255 / 3);
        entries[i].peFlags = 0;
    }
}

// How many colour-table entries a header announces (at most 256).
DWORD colourCount(const BITMAPINFOHEADER& header)
{
    // Above 8 bits the pixels hold colours themselves, so there is no table to take. Below that, a
    // biClrUsed of 0 means a full table: 16 entries at 4 bits.
    if (header.biBitCount > 8)
        return 0;
    const DWORD count = header.biClrUsed != 0 ? header.biClrUsed : 1u << header.biBitCount;
    return count > 256 ? 256 : count;
}

void copyColourTable(PALETTEENTRY (&entries)[256], const BYTE* table, DWORD count)
{
    for (DWORD i = 0; i < count; ++i) {
        RGBQUAD quad;
        // Copied bytewise because the table may lie at an unaligned address. Entries from count
        // onwards keep what the caller put there.
        std::memcpy(&quad, table + i * sizeof(RGBQUAD), sizeof quad);
        entries[i].peRed = quad.rgbRed;
        entries[i].peGreen = quad.rgbGreen;
        entries[i].peBlue = quad.rgbBlue;
        entries[i].peFlags = 0;
    }
}

// A bitmap resource: the header and its colour table, every read kept
// inside the resource's own size.
void readResourcePalette(PALETTEENTRY (&entries)[256], const BYTE* data, DWORD size)
{
    BITMAPINFOHEADER header;
    if (size < sizeof header)
        return;
    std::memcpy(&header, data, sizeof header);
    // The table starts biSize bytes in, which may be more than this struct for the longer header
    // kinds. A biSize beyond the resource would make the unsigned subtraction below wrap to a huge
    // count.
    if (header.biSize < sizeof header || header.biSize > size)
        return;
    DWORD count = colourCount(header);
    // For example, 100 bytes with a 40-byte header hold (100 - 40) / 4 = 15 entries, so an
    // announced 16 is cut to 15.
    const DWORD held = (size - header.biSize) / sizeof(RGBQUAD);
    if (count > held)
        count = held;
    copyColourTable(entries, data + header.biSize, count);
}

void readFilePalette(PALETTEENTRY (&entries)[256], LPCSTR name)
{
    const HFILE file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR)
        return;
    BITMAPFILEHEADER fileHeader;
    BITMAPINFOHEADER header;
    BYTE table[256 * sizeof(RGBQUAD)];
    const UINT fileHeaderRead = _lread(file, &fileHeader, sizeof fileHeader);
    const UINT headerRead = _lread(file, &header, sizeof header);
    const UINT tableRead = _lread(file, table, sizeof table);
    _lclose(file);
    // The table was read straight after the 40-byte header, so a longer header would have left its
    // own fields in it and is refused. A failed read returns HFILE_ERROR, which matches neither
    // size.
    if (fileHeaderRead != sizeof fileHeader || headerRead != sizeof header || header.biSize != sizeof header)
        return;
    DWORD count = colourCount(header);
    // A short file holds only the entries actually read.
    const DWORD held = (tableRead == static_cast<UINT>(HFILE_ERROR) ? 0 : tableRead) / sizeof(RGBQUAD);
    if (count > held)
        count = held;
    copyColourTable(entries, table, count);
}

// Locks the surface, retrying at once while the blitter is busy.
HRESULT lockWhole(LPDIRECTDRAWSURFACE surface, DDSURFACEDESC& desc)
{
    return retryWhileBusy([&] {
        desc = {};
        desc.dwSize = sizeof desc;
        return surface->Lock(nullptr, &desc, 0, nullptr);
    });
}

// The first pixel's raw value in the surface's own format.
DWORD firstPixel(const DDSURFACEDESC& desc)
{
    const DWORD bits = desc.ddpfPixelFormat.dwRGBBitCount;
    DWORD word = 0;
    // Rounds up to whole bytes: 24 bits read 3 bytes, and the mask below then keeps 0xFFFFFF.
    const DWORD bytes = bits >= 32 ? 4 : (bits + 7) / 8;
    std::memcpy(&word, desc.lpSurface, bytes);
    // 32 bits are handled apart because shifting a 32-bit value by 32 is undefined.
    return bits >= 32 ? word : word & ((1u << bits) - 1);
}

} // namespace

LPDIRECTDRAWSURFACE loadBitmapSurface(LPDIRECTDRAW dd, LPCSTR name, int width, int height, HMODULE module)
{
    const HBITMAP bitmap = loadBitmap(name, width, height, module);
    if (!bitmap)
        return nullptr;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);

    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    // The size comes from the loaded bitmap, not from the arguments, which may be 0.
    desc.dwWidth = static_cast<DWORD>(info.bmWidth);
    desc.dwHeight = static_cast<DWORD>(info.bmHeight);
    LPDIRECTDRAWSURFACE surface = nullptr;
    if (dd->CreateSurface(&desc, &surface, nullptr) != DD_OK) {
        DeleteObject(bitmap);
        return nullptr;
    }
    copyBitmap(surface, bitmap, 0, 0, 0, 0);
    DeleteObject(bitmap);
    return surface;
}

HRESULT reloadBitmap(LPDIRECTDRAWSURFACE surface, LPCSTR name, HMODULE module)
{
    const HBITMAP bitmap = loadBitmap(name, 0, 0, module);
    if (!bitmap) {
        OutputDebugStringA("handle is null\n");
        return E_FAIL;
    }
    const HRESULT result = copyBitmap(surface, bitmap, 0, 0, 0, 0);
    if (result != DD_OK)
        OutputDebugStringA("ddcopybitmap failed\n");
    DeleteObject(bitmap);
    return result;
}

HRESULT copyBitmap(LPDIRECTDRAWSURFACE surface, HBITMAP bitmap, int x, int y, int width, int height)
{
    if (!bitmap || !surface)
        return E_FAIL;
    // A lost surface has to get its memory back before it can be drawn on, and its old contents
    // are gone, so the copy below fills it afresh. If it is still lost, GetDC fails and that
    // result is returned.
    surface->Restore();
    // Without a memory context the copy draws nothing, but the surface's
    // device context is still asked for and its answer returned.
    const HDC memory = CreateCompatibleDC(nullptr);
    if (!memory)
        OutputDebugStringA("createcompatible dc failed\n");
    else
        SelectObject(memory, bitmap);
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    if (width == 0)
        width = info.bmWidth;
    if (height == 0)
        height = info.bmHeight;

    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_HEIGHT | DDSD_WIDTH;
    surface->GetSurfaceDesc(&desc);

    HDC target = nullptr;
    const HRESULT result = surface->GetDC(&target);
    if (result == DD_OK) {
        // The four parameters choose only the source area; the target is the whole surface, and
        // the picture is stretched where the sizes differ.
        if (memory)
            StretchBlt(target, 0, 0, static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight), memory, x, y,
                       width, height, SRCCOPY);
        surface->ReleaseDC(target);
    }
    // A bitmap cannot be deleted while it is selected into a context, so this must go before the
    // callers delete theirs.
    if (memory)
        DeleteDC(memory);
    return result;
}

LPDIRECTDRAWPALETTE loadPalette(LPDIRECTDRAW dd, LPCSTR name, HMODULE module)
{
    PALETTEENTRY entries[256];
    // Filled first, so a null name, a missing bitmap or a short table still leaves a complete
    // palette.
    fillDefaultPalette(entries);
    if (name) {
        const HRSRC resource = FindResourceA(module, name, RT_BITMAP);
        if (resource) {
            const HGLOBAL loaded = LoadResource(module, resource);
            const DWORD size = SizeofResource(module, resource);
            const BYTE* data = static_cast<const BYTE*>(LockResource(loaded));
            if (!data)
                OutputDebugStringA("lock resource failed\n");
            else
                readResourcePalette(entries, data, size);
        } else if (!IS_INTRESOURCE(name)) {
            // An integer resource id is not a string pointer, so only real names get as far as
            // being opened as files.
            readFilePalette(entries, name);
        }
    }
    LPDIRECTDRAWPALETTE palette = nullptr;
    if (dd->CreatePalette(DDPCAPS_8BIT, entries, &palette, nullptr) != DD_OK)
        return nullptr;
    return palette;
}

DWORD matchColor(LPDIRECTDRAWSURFACE surface, COLORREF color)
{
    // The GDI writes the colour into the top-left pixel and the surface's
    // memory tells what it became; the pixel is put back afterwards.
    bool written = false;
    COLORREF saved = 0;
    HDC dc = nullptr;
    if (color != CLR_INVALID && surface->GetDC(&dc) == DD_OK) {
        saved = GetPixel(dc, 0, 0);
        SetPixel(dc, 0, 0, color);
        // The surface cannot be locked while its device context is held, so the context is given
        // back before the lock and fetched again for the repair.
        surface->ReleaseDC(dc);
        written = true;
    }
    // Remains the answer when the lock fails; the saved pixel is still put back.
    DWORD value = CLR_INVALID;
    DDSURFACEDESC desc;
    if (lockWhole(surface, desc) == DD_OK) {
        value = firstPixel(desc);
        surface->Unlock(desc.lpSurface);
    }
    // Only a pixel that was written has something to be put back.
    if (written && surface->GetDC(&dc) == DD_OK) {
        SetPixel(dc, 0, 0, saved);
        surface->ReleaseDC(dc);
    }
    return value;
}

HRESULT setSourceColorKey(LPDIRECTDRAWSURFACE surface, COLORREF color)
{
    // The key needs the surface's own value, not a COLORREF: pure blue is 0xFF0000 as a COLORREF
    // but 31 in a 5-6-5 format. Equal low and high ends key that single value.
    const DWORD value = matchColor(surface, color);
    DDCOLORKEY key = {value, value};
    return surface->SetColorKey(DDCKEY_SRCBLT, &key);
}

bool loadGraphicsPool(LPCSTR name)
{
    // The full-screen display takes the pool's own palette; without one the
    // display keeps what it has.
    if (fullScreenShowing()) {
        const LPDIRECTDRAWPALETTE palette = loadPalette(directDraw, name, resourceModule);
        if (palette) {
            poolPalette = palette;
            primarySurface->SetPalette(palette);
        }
    }
    poolSurface = loadBitmapSurface(directDraw, name, 0, 0, resourceModule);
    if (!poolSurface)
        return false;
    // Without its key the pool would draw its blue areas, so a key that cannot be set counts as a
    // failed load, though poolSurface stays set.
    return setSourceColorKey(poolSurface, transparentColor) == DD_OK;
}
