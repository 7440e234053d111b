// The layer's GDI objects and device contexts behind the handles.
#pragma once

#include "canvas.h"

#include <wingdi.h>

#include <cstdint>
#include <vector>

namespace wb {

struct Font;
struct SurfaceObject;

enum class GdiKind { Bitmap, Brush, Pen, Font };

struct GdiObject {
    explicit GdiObject(GdiKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    GdiKind kind;
    bool stock = false;
    int selections = 0;   // device contexts that have it selected
    bool deleted = false; // deleted while selected: freed when deselected
};

// A DIB section: the decoded picture, 0x00RRGGBB, top row first.
struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(GdiKind::Bitmap) {}
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    Canvas canvas();
};

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(GdiKind::Brush) {}
    COLORREF color = 0;
    bool hollow = false;
};

struct PenObject : GdiObject {
    PenObject() : GdiObject(GdiKind::Pen) {}
    COLORREF color = 0;
    int width = 1;
};

struct FontObject : GdiObject {
    FontObject() : GdiObject(GdiKind::Font) {}
    ~FontObject() override;
    Font* font = nullptr;
};

// Records a new object so its handle is recognised; returns the handle.
HGDIOBJ registerObject(GdiObject* object);
// The live object behind a handle, or null (also for the wrong kind).
GdiObject* findObject(HGDIOBJ handle);
template <typename T>
T* findObject(HGDIOBJ handle, GdiKind kind)
{
    GdiObject* object = findObject(handle);
    return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
}
void selectInto(GdiObject* object);
void deselect(GdiObject* object);

struct DeviceContext {
    SurfaceObject* surface = nullptr; // a surface's context; else a memory context
    BitmapObject* bitmap = nullptr;
    BrushObject* brush = nullptr;
    PenObject* pen = nullptr;
    FontObject* font = nullptr; // none selected: the stock font, opened when first used
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    POINT position{0, 0};

    DeviceContext();
    ~DeviceContext();
    // What the context draws into; no pixels when there is nothing to draw on.
    Canvas canvas() const;
    // The same, to read or write only within the area: a surface that keeps
    // its frames draws what it holds back there first.
    Canvas canvasToRead(const RECT& area) const;
    Canvas canvasToWrite(const RECT& area) const;
};

HDC registerContext(DeviceContext* context);
DeviceContext* findContext(HDC dc);
// Unregisters and frees a context.
void destroyContext(DeviceContext* context);

BrushObject* stockBrush(int which);
PenObject* stockBlackPen();
BitmapObject* stockBitmap();
// The font of a context that has none selected; its face is opened when
// text is first drawn with it.
FontObject* stockFont();

} // namespace wb
