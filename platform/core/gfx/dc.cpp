// Memory device contexts, selecting objects, stock objects and single pixels.
#include "ddraw_objects.h"
#include "faults.h"
#include "gdi_objects.h"
#include "pixel_format.h"

using wb::DeviceContext;
using wb::GdiKind;
using wb::GdiObject;

HDC CreateCompatibleDC(HDC dc)
{
    if (dc && !wb::findContext(dc))
        return nullptr;
    if (wb::faultInjected("CreateCompatibleDC"))
        return nullptr;
    return wb::registerContext(new DeviceContext);
}

BOOL DeleteDC(HDC dc)
{
    DeviceContext* context = wb::findContext(dc);
    // A surface's context goes back through the surface's ReleaseDC.
    if (!context || context->surface)
        return FALSE;
    wb::destroyContext(context);
    return TRUE;
}

namespace {

template <typename T>
HGDIOBJ swapSelection(T*& slot, GdiObject* next)
{
    T* previous = slot;
    wb::selectInto(next);
    slot = static_cast<T*>(next);
    HGDIOBJ handle = previous;
    wb::deselect(previous);
    // A deleted object that this freed still names what was selected.
    return handle;
}

} // namespace

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    DeviceContext* context = wb::findContext(dc);
    GdiObject* next = wb::findObject(object);
    if (!context || !next)
        return nullptr;
    switch (next->kind) {
    case GdiKind::Bitmap:
        // A surface's context draws into the surface only.
        if (context->surface)
            return nullptr;
        return swapSelection(context->bitmap, next);
    case GdiKind::Brush:
        return swapSelection(context->brush, next);
    case GdiKind::Pen:
        return swapSelection(context->pen, next);
    case GdiKind::Font: {
        GdiObject* previous = context->font ? static_cast<GdiObject*>(context->font) : wb::stockFont();
        wb::selectInto(next);
        wb::deselect(context->font);
        context->font = static_cast<wb::FontObject*>(next);
        return previous;
    }
    }
    return nullptr;
}

HGDIOBJ GetStockObject(int object)
{
    if (object == BLACK_PEN)
        return wb::stockBlackPen();
    return wb::stockBrush(object);
}

BOOL DeleteObject(HGDIOBJ handle)
{
    GdiObject* object = wb::findObject(handle);
    if (!object)
        return FALSE;
    if (object->stock)
        return TRUE;
    // Still selected somewhere: it goes when the last context lets it go.
    object->selections++;
    object->deleted = true;
    wb::deselect(object);
    return TRUE;
}

namespace {

// The canvas of a context that has pixel (x, y) on it.
bool canvasAt(HDC dc, int x, int y, bool writes, wb::Canvas* canvas)
{
    DeviceContext* context = wb::findContext(dc);
    if (!context)
        return false;
    const RECT pixel = {x, y, x + 1, y + 1};
    *canvas = writes ? context->canvasToWrite(pixel) : context->canvasToRead(pixel);
    return canvas->pixels && canvas->contains(x, y);
}

} // namespace

COLORREF GetPixel(HDC dc, int x, int y)
{
    wb::Canvas canvas;
    if (!canvasAt(dc, x, y, false, &canvas))
        return CLR_INVALID;
    return wb::colorFromPixel(canvas.bitsPerPixel, canvas.get(x, y), canvas.palette);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    wb::Canvas canvas;
    if (!canvasAt(dc, x, y, true, &canvas))
        return CLR_INVALID;
    uint32_t pixel = wb::pixelFromColor(canvas.bitsPerPixel, color & 0xFFFFFF, canvas.palette);
    canvas.put(x, y, pixel);
    return wb::colorFromPixel(canvas.bitsPerPixel, pixel, canvas.palette);
}
