/*
 * Backs GDI handles with heap objects whose addresses serve as the handles, so a handle is checked
 * by looking its address up in a shared registry. An object counts the contexts that hold it; one
 * marked deleted while selected stays registered but is no longer found, and the last deselect
 * frees it. A context starts with stock objects selected and releases what it holds when
 * destroyed. Asking for its canvas on a surface that retains frames first settles or marks the
 * area concerned.
 */
#include "gdi_objects.h"
#include "ddraw_objects.h"
#include "text.h"

#include <mutex>
#include <unordered_set>

namespace wb {
namespace {

struct Registry {
    std::mutex lock;
    std::unordered_set<GdiObject*> objects;
    std::unordered_set<DeviceContext*> contexts;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

template <typename T>
T* makeStock(T* object)
{
    object->stock = true;
    registerObject(object);
    return object;
}

} // namespace

Canvas BitmapObject::canvas()
{
    Canvas canvas;
    canvas.pixels = reinterpret_cast<uint8_t*>(pixels.data());
    canvas.width = width;
    canvas.height = height;
    canvas.pitch = width * 4;
    canvas.bitsPerPixel = 32;
    return canvas;
}

FontObject::~FontObject()
{
    closeFont(font);
}

HGDIOBJ registerObject(GdiObject* object)
{
    std::lock_guard guard(registry().lock);
    registry().objects.insert(object);
    return object;
}

GdiObject* findObject(HGDIOBJ handle)
{
    auto* object = static_cast<GdiObject*>(handle);
    std::lock_guard guard(registry().lock);
    auto& objects = registry().objects;
    // The set compares addresses alone, so a stale handle is turned down before its memory is
    // read.
    return object && objects.count(object) && !object->deleted ? object : nullptr;
}

void selectInto(GdiObject* object)
{
    // A new context has a null font, so null has to pass here and in deselect.
    if (object)
        ++object->selections;
}

void deselect(GdiObject* object)
{
    if (!object)
        return;
    --object->selections;
    if (object->deleted && object->selections == 0) {
        {
            // Unregistered before it is freed, so no lookup can hand out the address of freed
            // memory.
            std::lock_guard guard(registry().lock);
            registry().objects.erase(object);
        }
        delete object;
    }
}

DeviceContext::DeviceContext() : bitmap(stockBitmap()), brush(stockBrush(WHITE_BRUSH)), pen(stockBlackPen())
{
    for (GdiObject* object : {static_cast<GdiObject*>(bitmap), static_cast<GdiObject*>(brush),
                              static_cast<GdiObject*>(pen), static_cast<GdiObject*>(font)})
        selectInto(object);
}

DeviceContext::~DeviceContext()
{
    for (GdiObject* object : {static_cast<GdiObject*>(bitmap), static_cast<GdiObject*>(brush),
                              static_cast<GdiObject*>(pen), static_cast<GdiObject*>(font)})
        deselect(object);
}

Canvas DeviceContext::canvas() const
{
    if (surface)
        return canvasToWrite(surface->whole());
    return bitmap->canvas();
}

Canvas DeviceContext::canvasToRead(const RECT& area) const
{
    if (!surface)
        return bitmap->canvas();
    if (surface->retained)
        surface->retained->settle(area);
    return surface->canvas();
}

Canvas DeviceContext::canvasToWrite(const RECT& area) const
{
    if (!surface)
        return bitmap->canvas();
    // Held-back draws under the area land before the caller writes, and the area is marked as no
    // longer what the recorded draws made.
    if (surface->retained)
        surface->retained->writtenOtherwise(area);
    return surface->canvas();
}

HDC registerContext(DeviceContext* context)
{
    std::lock_guard guard(registry().lock);
    registry().contexts.insert(context);
    return reinterpret_cast<HDC>(context);
}

DeviceContext* findContext(HDC dc)
{
    auto* context = reinterpret_cast<DeviceContext*>(dc);
    std::lock_guard guard(registry().lock);
    return context && registry().contexts.count(context) ? context : nullptr;
}

void destroyContext(DeviceContext* context)
{
    {
        std::lock_guard guard(registry().lock);
        registry().contexts.erase(context);
    }
    // Outside the lock: the destructor deselects, which takes the same non-recursive mutex when it
    // frees a deleted object.
    delete context;
}

BrushObject* stockBrush(int which)
{
    // The three brushes are made on the first call, whichever is asked for; another number gets
    // null.
    static BrushObject* white = [] {
        auto* brush = new BrushObject;
        brush->color = RGB(255, 255, 255);
        return makeStock(brush);
    }();
    static BrushObject* black = makeStock(new BrushObject);
    static BrushObject* hollow = [] {
        auto* brush = new BrushObject;
        brush->hollow = true;
        return makeStock(brush);
    }();
    switch (which) {
    case WHITE_BRUSH:
        return white;
    case BLACK_BRUSH:
        return black;
    case NULL_BRUSH:
        return hollow;
    default:
        return nullptr;
    }
}

PenObject* stockBlackPen()
{
    static PenObject* pen = makeStock(new PenObject);
    return pen;
}

BitmapObject* stockBitmap()
{
    static BitmapObject* bitmap = [] {
        auto* made = new BitmapObject;
        made->width = 1;
        made->height = 1;
        // One black pixel, so a context with no other bitmap selected still has memory to draw
        // into.
        made->pixels.assign(1, 0);
        return makeStock(made);
    }();
    return bitmap;
}

FontObject* stockFont()
{
    static FontObject* font = makeStock(new FontObject);
    return font;
}

} // namespace wb
