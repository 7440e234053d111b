// Fonts and text through the layer's one text code: what GetTextExtentPoint32A
// measures is what TextOutA draws.
#include "faults.h"
#include "gdi_objects.h"
#include "pixel_format.h"
#include "text.h"
#include "text_draw.h"
#include "ddraw_objects.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The family's cell is this many times its em (Arial metrics: 2288/2048).
constexpr double cellPerEm = 2288.0 / 2048.0;
constexpr int defaultCellHeight = 16;

// Gives the selected font, or the stock font when none is selected. The stock font is opened on
// first use and then kept in its object. A failed open leaves the null in place, so the next call
// tries again and callers must check for null.
wb::Font* fontOf(wb::DeviceContext* context)
{
    if (context->font)
        return context->font->font;
    wb::FontObject* stock = wb::stockFont();
    if (!stock->font)
        stock->font = wb::openFont(defaultCellHeight, FW_NORMAL, false);
    return stock->font;
}

// Coverage runs from 0 (all under) to 255 (all over). Adding 127 rounds to the nearest value: 200
// over 100 at coverage 66 gives 32227 / 255 = 126, where plain division would give 125.
uint8_t blend(uint32_t over, uint32_t under, int coverage)
{
    return static_cast<uint8_t>((over * coverage + under * (255 - coverage) + 127) / 255);
}

// The text colour over a 32-bit pixel, channel by channel.
uint32_t mixed(uint32_t over, uint32_t under, int coverage)
{
    return static_cast<uint32_t>(blend(over >> 16 & 0xFF, under >> 16 & 0xFF, coverage)) << 16 |
           static_cast<uint32_t>(blend(over >> 8 & 0xFF, under >> 8 & 0xFF, coverage)) << 8 |
           blend(over & 0xFF, under & 0xFF, coverage);
}

} // namespace

// A zero height or weight picks a default. The unnamed parameters, the face name among them, have
// no effect on the font chosen.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD, DWORD, DWORD, DWORD, DWORD, LPCSTR)
{
    // Turned, underlined or struck-out text is never asked for.
    if (width < 0 || escapement || orientation || underline || strikeOut)
        return nullptr;
    if (wb::faultInjected("CreateFontA"))
        return nullptr;
    // A positive height is the cell itself. A negative one is the em and is scaled up to a cell:
    // -16 becomes 16 * 1.1171875 = 17.875, rounded to 18.
    int cell = height > 0   ? height
               : height < 0 ? static_cast<int>(std::lround(-height * cellPerEm))
                            : defaultCellHeight;
    wb::Font* font = wb::openFont(cell, weight ? weight : FW_NORMAL, italic != 0);
    if (!font)
        return nullptr;
    auto* object = new wb::FontObject;
    object->font = font;
    return static_cast<HFONT>(wb::registerObject(object));
}

// Takes its width and height from the same calls that size the opaque background in drawText. Null
// text is accepted only with length 0, and size is left untouched on failure.
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size)
{
    wb::DeviceContext* context = wb::findContext(dc);
    if (!context || !size || length < 0 || (length > 0 && !text))
        return FALSE;
    wb::Font* font = fontOf(context);
    if (!font)
        return FALSE;
    size->cx = wb::textWidth(font, text, length);
    size->cy = wb::fontCellHeight(font);
    return TRUE;
}

int SetBkMode(HDC dc, int mode)
{
    wb::DeviceContext* context = wb::findContext(dc);
    // Neither accepted mode is 0, so a return of 0 can stand for failure.
    if (!context || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int previous = context->backgroundMode;
    context->backgroundMode = mode;
    return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    wb::DeviceContext* context = wb::findContext(dc);
    if (!context)
        return CLR_INVALID;
    COLORREF previous = context->textColor;
    // Dropping the top byte keeps CLR_INVALID from being stored here and later returned as if it
    // were a previous colour.
    context->textColor = color & 0xFFFFFF;
    return previous;
}

namespace wb {

TextDraw::TextDraw(FontObject* object, Font* font, const char* text, int length, int x, int y)
    : object(object), font(font), text(text, static_cast<size_t>(length)), x(x), y(y)
{
    // Counts as a selection, so a font deleted while this draw is still waiting stays alive until
    // the destructor lets it go.
    selectInto(object);
    const int cell = fontCellHeight(font), advance = textWidth(font, text, length);
    // One cell of margin on each side leaves room for glyphs that overhang; drawText cuts off
    // whatever lies beyond. With cell 16 and advance 40 at (10, 20), the box is {-6, 4, 66, 52}.
    box = {x - cell, y - cell, x + advance + cell, y + 2 * cell};
}

TextDraw::~TextDraw()
{
    deselect(object);
}

bool TextDraw::operator==(const TextDraw& other) const
{
    // The box is not compared because it follows from the font, text and position.
    return object == other.object && font == other.font && text == other.text && x == other.x && y == other.y &&
           color == other.color && background == other.background && backgroundMode == other.backgroundMode;
}

void drawText(const Canvas& whole, const TextDraw& draw, const RECT& clip)
{
    const RECT on = {std::max({draw.box.left, clip.left, LONG{0}}), std::max({draw.box.top, clip.top, LONG{0}}),
                     std::min({draw.box.right, clip.right, static_cast<LONG>(whole.width)}),
                     std::min({draw.box.bottom, clip.bottom, static_cast<LONG>(whole.height)})};
    if (on.left >= on.right || on.top >= on.bottom)
        return;
    // Narrows the canvas to the visible part but keeps its pitch, so rows still step through the
    // whole surface.
    Canvas canvas = whole;
    canvas.pixels = whole.row(on.top) + static_cast<ptrdiff_t>(on.left) * bytesPerPixel(whole.bitsPerPixel);
    canvas.width = on.right - on.left;
    canvas.height = on.bottom - on.top;
    // The text moves with the new origin and may start at a negative position: x 10 with on.left
    // 30 becomes -20.
    const int x = draw.x - on.left, y = draw.y - on.top;
    const char* text = draw.text.data();
    const int length = static_cast<int>(draw.text.size());
    Font* font = draw.font;
    // The background goes down first so that glyph edges blend with it. The loops clamp to the
    // canvas because put checks no bounds.
    if (draw.backgroundMode == OPAQUE) {
        uint32_t back = pixelFromColor(canvas.bitsPerPixel, draw.background, canvas.palette);
        int right = x + textWidth(font, text, length), bottom = y + fontCellHeight(font);
        for (int py = std::max(y, 0); py < std::min(bottom, canvas.height); ++py)
            for (int px = std::max(x, 0); px < std::min(right, canvas.width); ++px)
                canvas.put(px, py, back);
    }
    uint32_t red = GetRValue(draw.color), green = GetGValue(draw.color), blue = GetBValue(draw.color);
    // Edge pixels mix the text colour with what is underneath.
    if (canvas.bitsPerPixel == 32) {
        // COLORREF keeps red in its low byte, while these pixels keep it in bits 16 to 23.
        const uint32_t over = red << 16 | green << 8 | blue;
        forEachTextRun(font, text, length, x, y, canvas.width, canvas.height,
                       [&](int px, int py, const uint8_t* coverage, int count) {
                           auto* out = reinterpret_cast<uint32_t*>(canvas.row(py)) + px;
                           for (int i = 0; i < count; ++i) {
                               // Full coverage would blend to exactly the text colour, so it is
                               // stored without reading the pixel.
                               if (coverage[i] == 255)
                                   out[i] = over;
                               else if (coverage[i] != 0)
                                   out[i] = mixed(over, out[i], coverage[i]);
                           }
                       });
        return;
    }
    // Other depths are blended as 8-bit channels and converted back, through the palette where
    // there is one.
    forEachTextPixel(font, text, length, x, y, canvas.width, canvas.height, [&](int px, int py, uint8_t coverage) {
        uint32_t under = xrgbFromPixel(canvas.bitsPerPixel, canvas.get(px, py), canvas.palette);
        COLORREF mixed = RGB(blend(red, (under >> 16) & 0xFF, coverage), blend(green, (under >> 8) & 0xFF, coverage),
                             blend(blue, under & 0xFF, coverage));
        canvas.put(px, py, pixelFromColor(canvas.bitsPerPixel, mixed, canvas.palette));
    });
}

} // namespace wb

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length)
{
    wb::DeviceContext* context = wb::findContext(dc);
    if (!context || length < 0 || (length > 0 && !text))
        return FALSE;
    wb::Font* font = fontOf(context);
    if (!font)
        return FALSE;
    // Colours and mode are taken from the context now, so changing them later does not alter a
    // draw that is only recorded.
    auto draw = std::make_shared<wb::TextDraw>(context->font ? context->font : wb::stockFont(), font, text, length, x, y);
    draw->color = context->textColor;
    draw->background = context->backgroundColor;
    draw->backgroundMode = context->backgroundMode;
    // A surface that keeps its frames draws it with the rest of the frame.
    if (context->surface && context->surface->retained) {
        context->surface->retained->recordText(std::move(draw));
        return TRUE;
    }
    // The box announced here is also the clip passed to drawText, so no pixel outside the
    // announced area is written.
    const wb::Canvas canvas = context->canvasToWrite(draw->box);
    if (!canvas.pixels)
        return FALSE;
    wb::drawText(canvas, *draw, draw->box);
    return TRUE;
}
