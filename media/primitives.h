// Colour fills, text and the two halves of the prohibition sign.
#pragma once

#include <ddraw.h>
#include <windows.h>

// rect: right and bottom exclusive; null fills the whole surface.
HRESULT fillColor(LPDIRECTDRAWSURFACE target, COLORREF color, LPRECT rect);
HRESULT drawText(LPCSTR text, COLORREF color, int x, int y, HFONT font);
void drawSignRing(int x, int y, int r);
HRESULT drawSignBar(int x, int y, int r);

extern HBRUSH ringBrush;
extern HBRUSH discBrush;
