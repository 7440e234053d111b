/*
 * Builds and fills the cairo shapes the pictures are made of, and yields the repeatable number
 * sequence that varies them.
 */
#include "draw.h"

namespace art {

Colour rgb(int r, int g, int b)
{
    return {r / 255.0, g / 255.0, b / 255.0};
}

void setColour(cairo_t* cr, Colour c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double turn)
{
    // The scale acts only while the path is built, so a caller's later stroke stays evenly wide.
    // Neither radius may be 0: cairo rejects a singular matrix.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, radians(turn));
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void fillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c, double turn)
{
    ellipsePath(cr, cx, cy, rx, ry, turn);
    setColour(cr, c);
    cairo_fill(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Colour c)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, c);
    cairo_stroke(cr);
}

double Dice::next()
{
    state_ = state_ * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, so the largest result is (2^24 - 1) / 2^24, just under 1.
    return (state_ >> 8) / double(1u << 24);
}

} // namespace art
