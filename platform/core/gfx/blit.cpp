// Blt and BltFast: copies, colour-keyed and mirrored copies, stretching
// copies and colour fills. Rectangles have exclusive right and bottom edges.
// Without a clipper a rectangle must lie on the surface; with one, the
// destination and the source are trimmed together.
#include "ddraw_objects.h"
#include "faults.h"
#include "pixel_format.h"
#include "prefetch.h"
#include "screen.h"
#include "stretch.h"
#include "text_draw.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <span>
#include <vector>

namespace wb {
namespace {

// Where a blit lands, in the destination canvas's coordinates.
struct Target {
    Canvas canvas;
    RECT bounds;                    // what may be drawn
    bool clips = false;             // rectangles beyond the bounds are cut rather than refused
    POINT offset{0, 0};             // subtracted from the surface's coordinates (a window's client origin)
    HWND window = nullptr;          // a windowed primary's window, told of the change
    uint8_t* changedRows = nullptr; // the window's, a flag for each row drawn
    uint64_t resets = 0;            // the window's: how often its picture was cleared or moved
};

enum class Kind { Copy, KeyedCopy, Fill };

struct Blit {
    Kind kind = Kind::Copy;
    bool mirror = false;
    uint32_t fill = 0;
};

bool empty(const RECT& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

bool inside(const RECT& r, const RECT& bounds)
{
    return r.left >= bounds.left && r.top >= bounds.top && r.right <= bounds.right && r.bottom <= bounds.bottom;
}

RECT intersect(const RECT& a, const RECT& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

RECT moved(const RECT& r, POINT by)
{
    return {r.left - by.x, r.top - by.y, r.right - by.x, r.bottom - by.y};
}

bool clientRect(HWND window, ClientArea* area, RECT* rect)
{
    if (!window || !windowClientArea(window, area) || !area->pixels)
        return false;
    *rect = {area->origin.x, area->origin.y, area->origin.x + area->width, area->origin.y + area->height};
    return true;
}

bool findTarget(SurfaceObject* dest, bool useClipper, Target* target)
{
    if (dest->drawsIntoWindow()) {
        // The screen holds only our windows: what falls outside the window is not drawn.
        ClientArea area{};
        RECT client{};
        HWND window = primaryWindow(dest);
        if (!clientRect(window, &area, &client))
            return false;
        target->canvas.pixels = reinterpret_cast<uint8_t*>(area.pixels);
        target->canvas.width = area.width;
        target->canvas.height = area.height;
        target->canvas.pitch = area.width * 4;
        target->canvas.bitsPerPixel = 32;
        target->bounds = client;
        target->clips = true;
        target->offset = area.origin;
        target->window = window;
        target->changedRows = area.changedRows;
        target->resets = area.resets;
        return true;
    }
    target->canvas = dest->canvas();
    target->bounds = {0, 0, dest->width, dest->height};
    target->clips = useClipper && dest->clipper;
    ClientArea area{};
    RECT client{};
    if (target->clips && dest->isPrimary() && clientRect(dest->clipper->window, &area, &client))
        target->bounds = intersect(target->bounds, client);
    return true;
}

// The first run that ends after the column; a blit from the left edge (the
// scenery's) needs no search.
std::span<const OpaqueRun>::iterator firstRunPast(std::span<const OpaqueRun> runs, int column)
{
    if (column <= 0)
        return runs.begin();
    return std::upper_bound(runs.begin(), runs.end(), column, [](int x, const OpaqueRun& r) { return x < r.right; });
}

// A keyed row copies the source's opaque runs that fall within columns
// first to first + width; out[0] shows column first.
template <typename Pixel>
void opaqueRow(Pixel* __restrict out, const Pixel* __restrict in, int first, int width, std::span<const OpaqueRun> runs)
{
    const int end = first + width;
    auto run = firstRunPast(runs, first);
    for (; run != runs.end() && run->left < end; ++run) {
        const int left = std::max(run->left, first), right = std::min(run->right, end);
        Pixel* to = out + (left - first);
        // Short runs are copied in line: a library call costs more than they do.
        if (right - left < 32) {
            for (int column = left; column < right; ++column)
                to[column - left] = in[column];
        } else {
            std::memcpy(to, in + left, static_cast<size_t>(right - left) * sizeof(Pixel));
        }
    }
}

// Mirrored rows walk the source backwards: out[x] shows column last - x.
template <typename Pixel>
[[gnu::noinline]] void mirroredRow(Pixel* __restrict out, const Pixel* __restrict in, int last, int width)
{
    for (int x = 0; x < width; ++x)
        out[x] = in[last - x];
}

template <typename Pixel>
void mirroredOpaqueRow(Pixel* __restrict out, const Pixel* __restrict in, int last, int width,
                       std::span<const OpaqueRun> runs)
{
    const int first = last - width + 1;
    auto run = firstRunPast(runs, first);
    for (; run != runs.end() && run->left <= last; ++run) {
        const int left = std::max(run->left, first), right = std::min(run->right, last + 1);
        for (int column = left; column < right; ++column)
            out[last - column] = in[column];
    }
}

// Source and destination are different memory (a blit within one surface
// reads a snapshot), so rows may be copied many pixels at a time.
// A window's rows are compared before they are copied, so only the rows
// that differ reach the window system.
void markRows(uint8_t* changedRows, const RECT& visible)
{
    if (changedRows)
        std::fill(changedRows + visible.top, changedRows + visible.bottom, 1);
}

// A row of a copy asked for ahead: what it reads (of a keyed row, only the
// source's opaque runs) and where a plain copy writes; a window's row is
// read first, as it is written only where it differs.
template <typename Pixel>
void prefetchCopyRow(Pixel* out, const Pixel* in, int left, int width, std::span<const OpaqueRun>* runs,
                     bool intoWindow)
{
    if (!runs) {
        const size_t bytes = static_cast<size_t>(width) * sizeof(Pixel);
        prefetchForReading(in + left, bytes);
        if (intoWindow)
            prefetchForReading(out, bytes);
        else
            prefetchForWriting(out, bytes);
        return;
    }
    const int end = left + width;
    for (auto run = firstRunPast(*runs, left); run != runs->end() && run->left < end; ++run) {
        const int first = std::max(run->left, left), last = std::min(run->right, end);
        prefetchForReading(in + first, static_cast<size_t>(last - first) * sizeof(Pixel));
    }
}

template <typename Pixel>
void copyPixels(const Canvas& dest, const RECT& to, const RECT& visible, const Canvas& source, const RECT& from,
                const Blit& blit, const Key& key, OpaqueRuns& runs, uint8_t* changedRows)
{
    int width = visible.right - visible.left;
    int skipped = visible.left - to.left;
    bool keyed = blit.kind == Kind::KeyedCopy && key.span != UINT32_MAX;
    // The leftmost source column a row reads.
    const int left = blit.mirror ? from.right - skipped - width : from.left + skipped;
    for (int y = visible.top; y < visible.bottom; ++y) {
        const int sourceY = from.top + (y - to.top);
        auto* out = reinterpret_cast<Pixel*>(dest.row(y)) + visible.left;
        const auto* in = reinterpret_cast<const Pixel*>(source.row(sourceY));
        const int first = blit.mirror ? from.right - 1 - skipped : from.left + skipped;
        const size_t bytes = static_cast<size_t>(width) * sizeof(Pixel);
        if (y + prefetchRows < visible.bottom) {
            std::span<const OpaqueRun> aheadRuns;
            if (keyed)
                aheadRuns = runs.row(source, sourceY + prefetchRows, key);
            prefetchCopyRow(reinterpret_cast<Pixel*>(dest.row(y + prefetchRows)) + visible.left,
                            reinterpret_cast<const Pixel*>(source.row(sourceY + prefetchRows)), left, width,
                            keyed ? &aheadRuns : nullptr, changedRows != nullptr);
        }
        if (!keyed && !blit.mirror && changedRows) {
            if (std::memcmp(out, in + first, bytes) != 0) {
                std::memcpy(out, in + first, bytes);
                changedRows[y] = 1;
            }
            continue;
        }
        markRows(changedRows, RECT{0, y, 0, y + 1});
        if (!keyed && blit.mirror)
            mirroredRow(out, in, first, width);
        else if (!keyed)
            std::memmove(out, in + first, bytes);
        else if (blit.mirror)
            mirroredOpaqueRow(out, in, first, width, runs.row(source, sourceY, key));
        else
            opaqueRow(out, in, first, width, runs.row(source, sourceY, key));
    }
}

template <typename Pixel>
void fillRow(Pixel* out, int width, uint32_t value)
{
    std::fill(out, out + width, static_cast<Pixel>(value));
}

// The C library's wide fill picks the widest stores the processor has, at
// twice the speed of the 16-byte ones the compiler may assume.
static_assert(sizeof(wchar_t) == sizeof(uint32_t));
template <>
void fillRow<uint32_t>(uint32_t* out, int width, uint32_t value)
{
    std::wmemset(reinterpret_cast<wchar_t*>(out), static_cast<wchar_t>(value), static_cast<size_t>(width));
}

template <typename Pixel>
void fillPixels(const Canvas& dest, const RECT& visible, uint32_t value)
{
    const int width = visible.right - visible.left;
    for (int y = visible.top; y < visible.bottom; ++y) {
        if (y + prefetchRows < visible.bottom)
            prefetchForWriting(reinterpret_cast<Pixel*>(dest.row(y + prefetchRows)) + visible.left,
                               static_cast<size_t>(width) * sizeof(Pixel));
        fillRow(reinterpret_cast<Pixel*>(dest.row(y)) + visible.left, width, value);
    }
}

void drawPixels(const Canvas& dest, const RECT& to, const RECT& visible, const Canvas* source, const RECT& from,
                const Blit& blit, const DDCOLORKEY& key, OpaqueRuns* runs, uint8_t* changedRows)
{
    int bits = dest.bitsPerPixel;
    if (blit.kind == Kind::Fill) {
        markRows(changedRows, visible);
        if (bits == 8)
            fillPixels<uint8_t>(dest, visible, blit.fill);
        else if (bits == 16)
            fillPixels<uint16_t>(dest, visible, blit.fill);
        else
            fillPixels<uint32_t>(dest, visible, blit.fill & 0xFFFFFF);
        return;
    }
    if (to.right - to.left != from.right - from.left || to.bottom - to.top != from.bottom - from.top) {
        stretchCopy(dest, to, visible, *source, from, changedRows);
        return;
    }
    uint32_t mask = colorBitsMask(bits);
    uint32_t low = key.dwColorSpaceLowValue & mask, high = key.dwColorSpaceHighValue & mask;
    // An inverted range hides nothing: it is marked by the widest span.
    Key range = {low, low <= high ? high - low : UINT32_MAX, mask};
    if (bits == 8)
        copyPixels<uint8_t>(dest, to, visible, *source, from, blit, range, *runs, changedRows);
    else if (bits == 16)
        copyPixels<uint16_t>(dest, to, visible, *source, from, blit, range, *runs, changedRows);
    else
        copyPixels<uint32_t>(dest, to, visible, *source, from, blit, range, *runs, changedRows);
}

DDCOLORKEY keyOf(const SurfaceObject* source)
{
    return source && source->keyed ? source->key : DDCOLORKEY{};
}

// A draw a kept frame can hold back: one that reads another surface's
// pixels, or none, and lands on each destination pixel on its own.
bool keepable(const SurfaceObject* dest, const SurfaceObject* source, const Blit& blit, const RECT& to,
              const RECT& from)
{
    if (!source)
        return true;
    const bool stretching =
        to.right - to.left != from.right - from.left || to.bottom - to.top != from.bottom - from.top;
    return source != dest && !source->retained && !stretching && blit.kind != Kind::Fill;
}

DrawOp recorded(SurfaceObject* source, const Blit& blit, const RECT& to, const RECT& from, const RECT& visible)
{
    DrawOp op;
    op.kind = blit.kind == Kind::Fill ? DrawOp::Kind::Fill
              : blit.kind == Kind::KeyedCopy ? DrawOp::Kind::KeyedCopy
                                             : DrawOp::Kind::Copy;
    op.mirror = blit.mirror;
    op.fill = blit.fill;
    op.source = source;
    if (source) {
        op.sourceSerial = source->serial;
        op.sourceWrites = source->writes.count();
    }
    op.key = keyOf(source);
    op.to = to;
    op.from = from;
    op.visible = visible;
    return op;
}

// A kept frame shown again in the window that shows the frame before: only
// its changed tiles are compared with the window and copied.
// Calls `each` with the first and the end column of every run of set bits.
template <typename Each>
void forEachRun(uint64_t bits, int columns, Each each)
{
    for (int column = 0; column < columns;) {
        if (!(bits >> column & 1)) {
            ++column;
            continue;
        }
        int end = column;
        while (end < columns && (bits >> end & 1))
            ++end;
        each(column, end);
        column = end;
    }
}

// A bit a tile column, set where a tile of rows top to bottom (inclusive)
// changed.
uint64_t columnsChanged(const RetainedFrame& kept, int top, int bottom)
{
    uint64_t changed = 0;
    for (int band = std::max(top, 0) / kept.bandHeight(); band * kept.bandHeight() <= bottom && band < kept.bands();
         ++band)
        for (int column = 0; column < kept.columns(); ++column)
            if (!kept.unchanged(column, band))
                changed |= uint64_t(1) << column;
    return changed;
}

void showChangedTiles(const Canvas& dest, const RECT& to, const RECT& visible, const Canvas& source, const RECT& from,
                      const RetainedFrame& kept, uint8_t* changedRows)
{
    const int bytes = bytesPerPixel(source.bitsPerPixel);
    const int sourceLeft = from.left + (visible.left - to.left);
    const int sourceRight = sourceLeft + (visible.right - visible.left);
    // Band by band: a band left alone is passed over whole.
    for (int y = visible.top; y < visible.bottom;) {
        const int sourceY = from.top + (y - to.top);
        const int bandEnd = std::min<int>(visible.bottom, y + kept.bandHeight() - sourceY % kept.bandHeight());
        const uint64_t changed = columnsChanged(kept, sourceY, sourceY);
        forEachRun(changed, kept.columns(), [&](int column, int end) {
            const int left = std::max(sourceLeft, column * kept.tileWidth());
            const int right = std::min(sourceRight, end * kept.tileWidth());
            if (left >= right)
                return;
            const size_t size = static_cast<size_t>(right - left) * bytes;
            for (int row = y; row < bandEnd; ++row) {
                uint8_t* out = dest.row(row) + static_cast<ptrdiff_t>(visible.left + (left - sourceLeft)) * bytes;
                const uint8_t* in = source.row(from.top + (row - to.top)) + static_cast<ptrdiff_t>(left) * bytes;
                // A row already shown again gains nothing from the compare.
                if (changedRows[row] || std::memcmp(out, in, size) != 0) {
                    std::memcpy(out, in, size);
                    changedRows[row] = 1;
                }
            }
        });
        y = bandEnd;
    }
}

// The same for a shrunk or enlarged frame: each run of destination rows
// under the same changed tiles has the columns under those tiles drawn,
// widened to whole steps of the shrink's pattern.
void showChangedRows(const Canvas& dest, const RECT& to, const RECT& visible, const Canvas& source, const RECT& from,
                     const RetainedFrame& kept, uint8_t* changedRows)
{
    const int64_t sourceHeight = from.bottom - from.top, destHeight = to.bottom - to.top;
    const int64_t sourceWidth = from.right - from.left, destWidth = to.right - to.left;
    // Medium's pattern repeats every three columns; a window cut elsewhere
    // has its rows drawn whole, as parts would be shrunk another way.
    const int group = 3 * sourceWidth == 4 * destWidth ? 3 : 1;
    const bool inParts = (visible.left - to.left) % group == 0 && (visible.right - to.left) % group == 0;
    const uint64_t allColumns = kept.columns() >= 64 ? ~uint64_t(0) : (uint64_t(1) << kept.columns()) - 1;
    const auto changedUnder = [&](int y) {
        const int64_t i = y - to.top;
        const int first = from.top + static_cast<int>(i * sourceHeight / destHeight);
        const int last = from.top + static_cast<int>(((i + 1) * sourceHeight - 1) / destHeight);
        const uint64_t changed = columnsChanged(kept, first, last);
        return inParts || changed == 0 ? changed : allColumns;
    };
    for (int y = visible.top; y < visible.bottom;) {
        const uint64_t changed = changedUnder(y);
        int end = y + 1;
        while (end < visible.bottom && changedUnder(end) == changed)
            ++end;
        int drawnTo = visible.left;
        forEachRun(changed, kept.columns(), [&](int column, int last) {
            const int64_t sourceLeft = column * kept.tileWidth() - from.left;
            const int64_t sourceRight = last * kept.tileWidth() - from.left;
            int left = static_cast<int>(std::max<int64_t>(0, sourceLeft * destWidth / sourceWidth - 1));
            int right = static_cast<int>(
                std::min<int64_t>(destWidth, (sourceRight * destWidth + sourceWidth - 1) / sourceWidth + 1));
            left = left / group * group;
            right = std::min<int>(static_cast<int>(destWidth), (right + group - 1) / group * group);
            const RECT part = {std::max(to.left + left, drawnTo), y, std::min(to.left + right, visible.right), end};
            if (part.left >= part.right)
                return;
            stretchCopy(dest, to, part, source, from, changedRows);
            drawnTo = part.right;
        });
        y = end;
    }
}

enum class Showing {
    NotKept,   // drawn as any other blit into a window
    Whole,     // a kept frame the window does not show yet: drawn whole
    Done,      // only the changed tiles were drawn
};

// The frame of a surface shown in a window ends: what differs from the
// frame before is drawn now, and where the window still shows that frame,
// only what changed is put there.
Showing showKeptFrame(SurfaceObject* source, const Target& target, const RECT& to, const RECT& from,
                      const RECT& visible, const Blit& blit)
{
    // Palette indices are left out: the text drawn into them depends on
    // the primary's palette as well.
    if (!retainingRegions() || blit.kind != Kind::Copy || blit.mirror || source->isPrimary() ||
        source->pixels.empty() || source->bitsPerPixel == 8 ||
        (source->owner->primary && source->owner->primary->backBuffer == source))
        return Showing::NotKept;
    startRetaining(source);
    RetainedFrame& kept = *source->retained;
    RetainedFrame::Shown now;
    now.window = target.window;
    now.pixels = target.canvas.pixels;
    now.width = target.canvas.width;
    now.height = target.canvas.height;
    now.resets = target.resets;
    now.drawsOtherwise = windowDrawsOtherwise();
    now.to = to;
    now.from = from;
    now.visible = visible;
    const bool stillShown = kept.shownKnown && kept.shown == now;
    const bool oneToOne = to.right - to.left == from.right - from.left && to.bottom - to.top == from.bottom - from.top;
    RetainedFrame::ShownCopy copy;
    if (stillShown && oneToOne) {
        copy.pixels = target.canvas.pixels;
        copy.pitch = target.canvas.pitch;
        copy.dx = to.left - target.offset.x - from.left;
        copy.dy = to.top - target.offset.y - from.top;
        copy.area = moved(visible, POINT{to.left - from.left, to.top - from.top});
    }
    kept.finish(stillShown && oneToOne ? &copy : nullptr);
    // What it draws now is counted among the window's draws once drawn.
    kept.shownKnown = true;
    kept.shown = now;
    kept.shown.drawsOtherwise = now.drawsOtherwise + 1;
    if (!stillShown)
        return Showing::Whole;
    const Canvas sourceCanvas = source->canvas();
    const RECT inWindowTo = moved(to, target.offset), inWindowVisible = moved(visible, target.offset);
    if (oneToOne)
        showChangedTiles(target.canvas, inWindowTo, inWindowVisible, sourceCanvas, from, kept, target.changedRows);
    else
        showChangedRows(target.canvas, inWindowTo, inWindowVisible, sourceCanvas, from, kept, target.changedRows);
    return Showing::Done;
}

HRESULT blitSurfaces(SurfaceObject* dest, const RECT* destRect, SurfaceObject* source, const RECT* sourceRect,
                     const Blit& blit, bool useClipper)
{
    if (takeBusyAnswer())
        return DDERR_WASSTILLDRAWING;
    if (dest->lost() || (source && source->lost()))
        return DDERR_SURFACELOST;
    if (dest->busy() || (source && source->busy()))
        return DDERR_SURFACEBUSY;
    Target target;
    if (!findTarget(dest, useClipper, &target))
        return DDERR_NOCLIPLIST;
    RECT to = destRect ? *destRect : target.bounds;
    RECT from{};
    Canvas sourceCanvas;
    if (source) {
        from = sourceRect ? *sourceRect : RECT{0, 0, source->width, source->height};
        if (empty(from) || !inside(from, RECT{0, 0, source->width, source->height}))
            return DDERR_INVALIDRECT;
        sourceCanvas = source->canvas();
        if (sourceCanvas.bitsPerPixel != target.canvas.bitsPerPixel)
            return DDERR_INVALIDPIXELFORMAT;
        bool stretching = to.right - to.left != from.right - from.left || to.bottom - to.top != from.bottom - from.top;
        if (stretching && (blit.kind == Kind::KeyedCopy || blit.mirror))
            return DDERR_UNSUPPORTED;
    }
    if (empty(to) || (!target.clips && !inside(to, target.bounds)))
        return DDERR_INVALIDRECT;
    RECT visible = intersect(to, target.bounds);
    if (empty(visible))
        return DD_OK;
    Showing showing = Showing::NotKept;
    if (target.window) {
        showing = source ? showKeptFrame(source, target, to, from, visible, blit) : Showing::NotKept;
        if (showing == Showing::Done) {
            windowDrawnOtherwise();
            windowClientChanged(target.window);
            return DD_OK;
        }
    } else {
        beforeSourceChanges(dest, visible);
        dest->writes.wrote(visible);
        if (dest->retained) {
            if (keepable(dest, source, blit, to, from)) {
                dest->retained->record(recorded(source, blit, to, from, visible));
                return DD_OK;
            }
            dest->retained->writtenOtherwise(source == dest ? dest->whole() : visible);
        }
    }
    if (source && source->retained && source != dest)
        source->retained->settle(from);
    // Overlapping copies within one surface read from a snapshot.
    std::vector<uint8_t> snapshot;
    if (source == dest) {
        snapshot.assign(source->pixels.begin(), source->pixels.end());
        sourceCanvas.pixels = snapshot.data();
    }
    drawPixels(target.canvas, moved(to, target.offset), moved(visible, target.offset), source ? &sourceCanvas : nullptr,
               from, blit, keyOf(source), source ? &source->opaqueRuns : nullptr, target.changedRows);
    if (target.window) {
        windowDrawnOtherwise();
        windowClientChanged(target.window);
    } else {
        dest->opaqueRuns.forget(visible.top, visible.bottom);
        dest->changed();
    }
    return DD_OK;
}

} // namespace

void drawOp(SurfaceObject* dest, const DrawOp& op, const RECT& clip)
{
    if (op.kind == DrawOp::Kind::Text) {
        drawText(dest->canvas(), *op.text, clip);
        dest->opaqueRuns.forget(clip.top, clip.bottom);
        return;
    }
    Blit blit;
    blit.kind = op.kind == DrawOp::Kind::Fill ? Kind::Fill : op.kind == DrawOp::Kind::KeyedCopy ? Kind::KeyedCopy : Kind::Copy;
    blit.mirror = op.mirror;
    blit.fill = op.fill;
    Canvas sourceCanvas;
    if (op.source)
        sourceCanvas = op.source->canvas();
    drawPixels(dest->canvas(), op.to, clip, op.source ? &sourceCanvas : nullptr, op.from, blit, op.key,
               op.source ? &op.source->opaqueRuns : nullptr, nullptr);
    dest->opaqueRuns.forget(clip.top, clip.bottom);
}

} // namespace wb

using wb::SurfaceObject;
using wb::surfaceObject;

HRESULT IDirectDrawSurface::Blt(LPRECT destRect, LPDIRECTDRAWSURFACE source, LPRECT sourceRect, DWORD flags,
                                LPDDBLTFX fx)
{
    constexpr DWORD known = DDBLT_COLORFILL | DDBLT_DDFX | DDBLT_KEYSRC | DDBLT_WAIT;
    SurfaceObject* from = source ? surfaceObject(source) : nullptr;
    wb::Blit blit;
    if ((flags & ~known) || (fx && fx->dwSize != sizeof(DDBLTFX)))
        return DDERR_INVALIDPARAMS;
    if (flags & DDBLT_COLORFILL) {
        if ((flags & (DDBLT_DDFX | DDBLT_KEYSRC)) || !fx || from)
            return DDERR_INVALIDPARAMS;
        blit.kind = wb::Kind::Fill;
        blit.fill = fx->dwFillColor;
    } else {
        if (!from)
            return DDERR_INVALIDPARAMS;
        if (flags & DDBLT_DDFX) {
            if (!fx)
                return DDERR_INVALIDPARAMS;
            if (fx->dwDDFX & ~DDBLTFX_MIRRORLEFTRIGHT)
                return DDERR_UNSUPPORTED;
            blit.mirror = (fx->dwDDFX & DDBLTFX_MIRRORLEFTRIGHT) != 0;
        }
        if (flags & DDBLT_KEYSRC) {
            if (!from->keyed)
                return DDERR_NOCOLORKEY;
            blit.kind = wb::Kind::KeyedCopy;
        }
    }
    if (wb::faultInjected("Blt"))
        return DDERR_GENERIC;
    return wb::blitSurfaces(surfaceObject(this), destRect, from, sourceRect, blit, true);
}

HRESULT IDirectDrawSurface::BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE source, LPRECT sourceRect, DWORD trans)
{
    SurfaceObject* self = surfaceObject(this);
    SurfaceObject* from = source ? surfaceObject(source) : nullptr;
    if ((trans & ~(DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT)) || !from)
        return DDERR_INVALIDPARAMS;
    if (self->drawsIntoWindow())
        return DDERR_UNSUPPORTED;
    wb::Blit blit;
    if (trans & DDBLTFAST_SRCCOLORKEY) {
        if (!from->keyed)
            return DDERR_NOCOLORKEY;
        blit.kind = wb::Kind::KeyedCopy;
    }
    if (wb::faultInjected("BltFast"))
        return DDERR_GENERIC;
    RECT whole = {0, 0, from->width, from->height};
    RECT area = sourceRect ? *sourceRect : whole;
    auto left = static_cast<LONG>(x), top = static_cast<LONG>(y);
    RECT to = {left, top, left + (area.right - area.left), top + (area.bottom - area.top)};
    return wb::blitSurfaces(self, &to, from, &area, blit, false);
}
