// Bitmap resources into DirectDraw surfaces, palettes and colour matching.
#pragma once

#include <ddraw.h>
#include <windows.h>

#include <cstdint>

// Pure blue: every pool paints its transparent areas in it.
constexpr COLORREF transparentColor = 0xFF0000;

LPDIRECTDRAWSURFACE loadBitmapSurface(LPDIRECTDRAW dd, LPCSTR name, int width, int height, HMODULE module);
HRESULT reloadBitmap(LPDIRECTDRAWSURFACE surface, LPCSTR name, HMODULE module);
HRESULT copyBitmap(LPDIRECTDRAWSURFACE surface, HBITMAP bitmap, int x, int y, int width, int height);
LPDIRECTDRAWPALETTE loadPalette(LPDIRECTDRAW dd, LPCSTR name, HMODULE module);
// CLR_INVALID reads the top-left pixel without writing.
DWORD matchColor(LPDIRECTDRAWSURFACE surface, COLORREF color);
HRESULT setSourceColorKey(LPDIRECTDRAWSURFACE surface, COLORREF color);
bool loadGraphicsPool(LPCSTR name);
