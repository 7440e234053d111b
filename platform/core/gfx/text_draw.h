// Text drawn into a context, kept whole: a surface that keeps its frames
// draws it later, within any part of its box, and tells it from the text of
// another frame.
#pragma once

#include "canvas.h"

#include <string>

namespace wb {

struct Font;
struct FontObject;

struct TextDraw {
    // Holds the font object selected while the text is kept.
    TextDraw(FontObject* object, Font* font, const char* text, int length, int x, int y);
    ~TextDraw();
    TextDraw(const TextDraw&) = delete;
    TextDraw& operator=(const TextDraw&) = delete;
    bool operator==(const TextDraw& other) const;

    FontObject* object;
    Font* font;
    std::string text;
    int x;
    int y;
    COLORREF color = 0;
    COLORREF background = 0;
    int backgroundMode = 0;
    RECT box{}; // its cell, and a cell's height round it for ink that reaches past it
};

// Draws the text within `clip` only.
void drawText(const Canvas& canvas, const TextDraw& text, const RECT& clip);

} // namespace wb
