// The layer's DirectDraw objects behind the interface pointers the game holds.
#pragma once

#include "canvas.h"
#include "opaque_runs.h"
#include "retained.h"
#include "surface_pixels.h"
#include "write_log.h"

#include <ddraw.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace wb {

struct DeviceContext;
struct SurfaceObject;

struct DirectDrawObject : IDirectDraw {
    ULONG refs = 1;
    DWORD level = 0; // the cooperative level, 0 before one is set
    HWND window = nullptr;
    int modeBits = 0; // the exclusive display mode's depth, 0 when none is set
    SurfaceObject* primary = nullptr;

    bool exclusive() const { return (level & DDSCL_EXCLUSIVE) != 0; }
    // The depth of surfaces made without a pixel format of their own.
    int displayBits() const { return exclusive() && modeBits ? modeBits : 32; }
    void releaseExclusive();
};

struct PaletteObject : IDirectDrawPalette {
    ULONG refs = 1;
    PALETTEENTRY entries[256] = {};
};

struct ClipperObject : IDirectDrawClipper {
    ULONG refs = 1;
    HWND window = nullptr;
};

uint64_t nextSurfaceSerial();

struct SurfaceObject : IDirectDrawSurface {
    ULONG refs = 1;
    DirectDrawObject* owner = nullptr;
    DWORD caps = 0;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    int pitch = 0;
    SurfacePixels pixels; // empty for a windowed primary, which draws into a window
    bool keyed = false;
    DDCOLORKEY key = {};
    OpaqueRuns opaqueRuns; // under the key, for keyed blits from this surface
    PaletteObject* palette = nullptr;
    ClipperObject* clipper = nullptr;
    SurfaceObject* backBuffer = nullptr; // a flipping primary's back buffer
    uint64_t generation = 0;             // lost while older than the last loss
    bool locked = false;
    std::vector<uint8_t> bandsReached; // by a lock's holder, in a kept frame
    DeviceContext* dc = nullptr;
    uint64_t serial = nextSurfaceSerial(); // tells a surface from one made later at its address
    WriteLog writes;
    std::unique_ptr<RetainedFrame> retained; // once it is shown in a window

    ~SurfaceObject();
    bool isPrimary() const { return (caps & DDSCAPS_PRIMARYSURFACE) != 0; }
    // A primary of the normal cooperative level stands for the screen: it
    // has no pixels of its own and draws into a window's client area.
    bool drawsIntoWindow() const { return isPrimary() && pixels.empty(); }
    bool lost() const;
    bool busy() const { return locked || dc != nullptr; }
    // The colours of an 8-bit surface's indices: its own palette, else the
    // primary's, else the colour cube.
    const PALETTEENTRY* colors() const;
    Canvas canvas();
    // After the front of an exclusive primary changed: show it.
    void changed();
    RECT whole() const { return {0, 0, width, height}; }
    // Before its pixels change some way other than a blit into it: what is
    // kept from it, or for it, is drawn, and the change is counted.
    void aboutToChange(const RECT& area);
    // A lock's holder may read anything in the area and write anything
    // there; where the system can tell, only the rows it wrote count as
    // changed when it unlocks. The first answers what the holder is given.
    uint8_t* beginLock(const RECT& area);
    void endLock();
    // The draws held back under the area wait until the holder reaches
    // their pages, which are closed to it until then; the second draws them
    // when it does.
    void holdBackUnsettled(const RECT& area);
    static void serveHeldBack(void* surface, size_t page);
};

// Release for the objects that go with their last reference.
template <typename Object>
ULONG dropReference(Object* object)
{
    ULONG left = --object->refs;
    if (left == 0)
        delete object;
    return left;
}

inline SurfaceObject* surfaceObject(IDirectDrawSurface* surface)
{
    return static_cast<SurfaceObject*>(surface);
}

// How many times surfaces have been lost on purpose.
uint64_t lossGeneration();
// True when the next blit is to answer that the blitter is still drawing.
bool takeBusyAnswer();
bool takeLockBusyAnswer();

// The window a windowed primary draws into: its clipper's, else the
// cooperative level's.
HWND primaryWindow(const SurfaceObject* primary);
// Shows an exclusive primary's front buffer in the full-screen window.
void showFront(SurfaceObject* primary);

} // namespace wb
