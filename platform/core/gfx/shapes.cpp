// Solid brushes and pens, ellipses and lines. Right and bottom edges are
// exclusive; wide pens draw with round ends.
#include "faults.h"
#include "gdi_objects.h"
#include "pixel_format.h"

#include <algorithm>
#include <cmath>

namespace {

struct Painter {
    wb::Canvas canvas;
    uint32_t pixel;

    Painter(const wb::Canvas& c, COLORREF color)
        : canvas(c), pixel(wb::pixelFromColor(c.bitsPerPixel, color & 0xFFFFFF, c.palette))
    {}
    // Columns first..last (inclusive) of one row, cut to the canvas.
    void span(int y, int first, int last) const
    {
        if (y < 0 || y >= canvas.height)
            return;
        first = std::max(first, 0);
        last = std::min(last, canvas.width - 1);
        if (first > last)
            return;
        uint8_t* line = canvas.row(y);
        if (canvas.bitsPerPixel == 8)
            std::fill(line + first, line + last + 1, static_cast<uint8_t>(pixel));
        else if (canvas.bitsPerPixel == 16)
            std::fill(reinterpret_cast<uint16_t*>(line) + first, reinterpret_cast<uint16_t*>(line) + last + 1,
                      static_cast<uint16_t>(pixel));
        else
            std::fill(reinterpret_cast<uint32_t*>(line) + first, reinterpret_cast<uint32_t*>(line) + last + 1, pixel);
    }
};

// The columns of row y whose centres lie inside the ellipse with centre
// (cx, cy) and half-axes (a, b); false when none do.
bool ellipseSpan(double cx, double cy, double a, double b, int y, int* first, int* last)
{
    if (a <= 0 || b <= 0)
        return false;
    double dy = (y + 0.5 - cy) / b;
    if (dy * dy > 1)
        return false;
    double half = a * std::sqrt(1 - dy * dy);
    *first = static_cast<int>(std::ceil(cx - half - 0.5));
    *last = static_cast<int>(std::floor(cx + half - 0.5));
    return *first <= *last;
}

int penWidth(const wb::PenObject* pen)
{
    return std::max(pen->width, 1);
}

// A context that has pixels to draw on within the area, with its canvas;
// null otherwise.
wb::DeviceContext* drawingContext(HDC dc, const RECT& area, wb::Canvas* canvas)
{
    wb::DeviceContext* context = wb::findContext(dc);
    if (!context)
        return nullptr;
    *canvas = context->canvasToWrite(area);
    return canvas->pixels ? context : nullptr;
}

} // namespace

HBRUSH CreateSolidBrush(COLORREF color)
{
    if (wb::faultInjected("CreateSolidBrush"))
        return nullptr;
    auto* brush = new wb::BrushObject;
    brush->color = color & 0xFFFFFF;
    return static_cast<HBRUSH>(wb::registerObject(brush));
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID || width < 0)
        return nullptr;
    if (wb::faultInjected("CreatePen"))
        return nullptr;
    auto* pen = new wb::PenObject;
    pen->width = width;
    pen->color = color & 0xFFFFFF;
    return static_cast<HPEN>(wb::registerObject(pen));
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    // The outline's spans end on the box's edges at most.
    wb::Canvas canvas;
    wb::DeviceContext* context = drawingContext(dc, RECT{left - 1, top - 1, right + 1, bottom + 1}, &canvas);
    if (!context)
        return FALSE;
    double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    double a = (right - left) / 2.0, b = (bottom - top) / 2.0;
    int width = penWidth(context->pen);
    // The outline is the pen's width inside the edge; the brush fills the rest.
    Painter outline(canvas, context->pen->color);
    Painter fill(canvas, context->brush->color);
    for (int y = std::max(top, 0); y < std::min(bottom, canvas.height); ++y) {
        int first = 0, last = 0;
        if (!ellipseSpan(cx, cy, a, b, y, &first, &last))
            continue;
        int innerFirst = 0, innerLast = 0;
        if (!ellipseSpan(cx, cy, a - width, b - width, y, &innerFirst, &innerLast)) {
            outline.span(y, first, last);
            continue;
        }
        outline.span(y, first, innerFirst - 1);
        outline.span(y, innerLast + 1, last);
        if (!context->brush->hollow)
            fill.span(y, innerFirst, innerLast);
    }
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous)
{
    wb::DeviceContext* context = wb::findContext(dc);
    if (!context)
        return FALSE;
    if (previous)
        *previous = context->position;
    context->position = {x, y};
    return TRUE;
}

namespace {

// A one-pixel line from (x0, y0) up to but not including (x1, y1).
void thinLine(const Painter& paint, int x0, int y0, int x1, int y1)
{
    // A line that misses the canvas is not walked.
    if (std::max(x0, x1) < 0 || std::max(y0, y1) < 0 || std::min(x0, x1) >= paint.canvas.width ||
        std::min(y0, y1) >= paint.canvas.height)
        return;
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (x0 != x1 || y0 != y1) {
        paint.span(y0, x0, x0);
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// The pixels whose centres lie within half the width of a segment: a band
// with round ends.
struct Band {
    double ax, ay, vx, vy, length2, radius2;

    Band(int x0, int y0, int x1, int y1, int width)
        : ax(x0 + 0.5), ay(y0 + 0.5), vx(x1 - x0), vy(y1 - y0), length2(vx * vx + vy * vy),
          radius2(width / 2.0 * (width / 2.0))
    {}

    bool covers(int x, int y) const
    {
        double px = x + 0.5 - ax, py = y + 0.5 - ay;
        double t = length2 > 0 ? std::clamp((px * vx + py * vy) / length2, 0.0, 1.0) : 0.0;
        double ex = px - t * vx, ey = py - t * vy;
        return ex * ex + ey * ey <= radius2;
    }

    // Where the centre line of row y comes nearest the segment: a point of
    // the row inside the band if any is.
    double nearestX(int y) const
    {
        double t = vy != 0 ? std::clamp((y + 0.5 - ay) / vy, 0.0, 1.0) : 0.5;
        return ax + t * vx;
    }
};

// The band is convex, so each row holds one run of covered pixels: found
// from a covered pixel by halving towards each side, then filled.
void wideLine(const Painter& paint, int x0, int y0, int x1, int y1, int width)
{
    const Band band(x0, y0, x1, y1, width);
    const double radius = width / 2.0;
    const double ax = x0 + 0.5, ay = y0 + 0.5, bx = x1 + 0.5, by = y1 + 0.5;
    const int top = std::max(static_cast<int>(std::floor(std::min(ay, by) - radius)), 0);
    const int bottom = std::min(static_cast<int>(std::ceil(std::max(ay, by) + radius)), paint.canvas.height - 1);
    const int left = std::max(static_cast<int>(std::floor(std::min(ax, bx) - radius)), 0);
    const int right = std::min(static_cast<int>(std::ceil(std::max(ax, bx) + radius)), paint.canvas.width - 1);
    if (left > right)
        return;
    for (int y = top; y <= bottom; ++y) {
        // A run that comes from beyond the edge enters the box at its edge.
        const int near = static_cast<int>(std::floor(band.nearestX(y)));
        int inside = -1;
        for (int guess : {near, near - 1, near + 1}) {
            const int x = std::clamp(guess, left, right);
            if (band.covers(x, y)) {
                inside = x;
                break;
            }
        }
        if (inside < 0)
            continue;
        // The first covered column: covered at hi, not (or off the box) below lo.
        int lo = left - 1, hi = inside;
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            (band.covers(mid, y) ? hi : lo) = mid;
        }
        const int first = hi;
        lo = inside;
        hi = right + 1;
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            (band.covers(mid, y) ? lo : hi) = mid;
        }
        paint.span(y, first, lo);
    }
}

} // namespace

BOOL LineTo(HDC dc, int x, int y)
{
    wb::DeviceContext* found = wb::findContext(dc);
    if (!found)
        return FALSE;
    POINT from = found->position;
    int width = penWidth(found->pen);
    // A wide pen reaches its width past either end at most.
    const int reach = width + 1;
    wb::Canvas canvas;
    wb::DeviceContext* context = drawingContext(
        dc,
        RECT{std::min(from.x, x) - reach, std::min(from.y, y) - reach, std::max(from.x, x) + reach,
             std::max(from.y, y) + reach},
        &canvas);
    if (!context)
        return FALSE;
    Painter paint(canvas, context->pen->color);
    if (width <= 1)
        thinLine(paint, from.x, from.y, x, y);
    else
        wideLine(paint, from.x, from.y, x, y, width);
    context->position = {x, y};
    return TRUE;
}
