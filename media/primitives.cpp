#include "media/primitives.h"

#include "media/bitmaps.h"
#include "state/globals.h"

#include <cmath>

HBRUSH ringBrush;
HBRUSH discBrush;

namespace {

const COLORREF signRed = RGB(200, 0, 0);

} // namespace

HRESULT fillColor(LPDIRECTDRAWSURFACE target, COLORREF color, LPRECT rect)
{
    // Matched anew on every call, so the fill follows the target's format.
    DDBLTFX fx = {};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = matchColor(target, color);
    return target->Blt(rect, nullptr, nullptr, DDBLT_COLORFILL, &fx);
}

HRESULT drawText(LPCSTR text, COLORREF color, int x, int y, HFONT font)
{
    HDC dc = nullptr;
    const HRESULT result = backBuffer->GetDC(&dc);
    if (result != DD_OK)
        return result;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    SelectObject(dc, font);
    TextOutA(dc, x, y, text, lstrlenA(text));
    return backBuffer->ReleaseDC(dc);
}

void drawSignRing(int x, int y, int r)
{
    HDC dc = nullptr;
    if (backBuffer->GetDC(&dc) != DD_OK)
        return;
    // The red ring's outer radius is one and a half times the disc's.
    const int d = r - static_cast<int>(r * -0.5);
    SelectObject(dc, ringBrush);
    Ellipse(dc, x - d, y - d, x + d, y + d);
    SelectObject(dc, discBrush);
    Ellipse(dc, x - r, y - r, x + r, y + r);
    backBuffer->ReleaseDC(dc);
}

HRESULT drawSignBar(int x, int y, int r)
{
    HDC dc = nullptr;
    const HRESULT result = backBuffer->GetDC(&dc);
    if (result != DD_OK)
        return result;
    // The bar runs corner to corner of the square inscribed in the disc.
    const int s = static_cast<int>(std::sqrt(static_cast<double>(r * r / 2)));
    const HPEN pen = CreatePen(PS_SOLID, static_cast<int>(r * 0.5), signRed);
    HGDIOBJ previous = nullptr;
    if (pen)
        previous = SelectObject(dc, pen);
    MoveToEx(dc, x - s, y + s, nullptr);
    LineTo(dc, x + s, y - s);
    if (pen) {
        SelectObject(dc, previous);
        DeleteObject(pen);
    }
    return backBuffer->ReleaseDC(dc);
}
