// Text with FreeType and fontconfig: the one text code behind the GDI's fonts
// and the menu bar, so what measures a text also draws it.
#pragma once

#include <cstdint>

namespace wb {

struct Font;

// The Swiss (Arial-metric sans-serif) family at a cell height (ascent plus
// descent) in pixels; null when no font can be found.
Font* openFont(int cellHeight, int weight, bool italic);
void closeFont(Font* font);

int fontAscent(const Font* font);
int fontCellHeight(const Font* font);
int textWidth(Font* font, const char* text, int length);

// Calls plot(x, y, coverage 0..255) for every covered pixel of the text whose
// cell's top-left corner is at (x, y), clipped to 0..width-1 and 0..height-1.
// Coverage lets a caller choose anti-aliased or solid pixels.
template <typename Plot>
void forEachTextPixel(Font* font, const char* text, int length, int x, int y, int width, int height, Plot plot);

// The same a glyph row at a time: plot(x, y, coverage, count) for pixels x to
// x + count - 1 of row y, a coverage of 0 where the glyph has no ink there.
template <typename PlotRun>
void forEachTextRun(Font* font, const char* text, int length, int x, int y, int width, int height, PlotRun plot);

// The non-template part of both.
using TextRunFn = void (*)(void* context, int x, int y, const uint8_t* coverage, int count);
void renderText(Font* font, const char* text, int length, int x, int y, int width, int height, TextRunFn plot,
                void* context);

template <typename PlotRun>
void forEachTextRun(Font* font, const char* text, int length, int x, int y, int width, int height, PlotRun plot)
{
    renderText(
        font, text, length, x, y, width, height,
        [](void* context, int px, int py, const uint8_t* coverage, int count) {
            (*static_cast<PlotRun*>(context))(px, py, coverage, count);
        },
        &plot);
}

template <typename Plot>
void forEachTextPixel(Font* font, const char* text, int length, int x, int y, int width, int height, Plot plot)
{
    forEachTextRun(font, text, length, x, y, width, height, [&](int px, int py, const uint8_t* coverage, int count) {
        for (int i = 0; i < count; ++i)
            if (coverage[i] != 0)
                plot(px + i, py, coverage[i]);
    });
}

} // namespace wb
