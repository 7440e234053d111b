// The intro's pictures: the maker's emblem glowing up, the big sheep that the
// sign closes in on, and the title that drops in over it.
#include "frames.h"
#include "pictures.h"
#include "sheep.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {
namespace {

void paint(Image& pool, const char* name, const Painter& draw)
{
    paintFrame(pool, PoolId::Splash, frame(PoolId::Splash, name), draw);
}

// Draws `draw` with a light rim around its silhouette, so dark parts stay
// visible on the black screen.
void withRim(cairo_t* cr, const Painter& draw, Colour rim, double width)
{
    cairo_push_group(cr);
    draw(cr);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    setColour(cr, rim);
    for (int i = 0; i < 16; ++i) {
        double a = 2 * pi * i / 16;
        cairo_save(cr);
        cairo_translate(cr, width * std::cos(a), width * std::sin(a));
        cairo_mask(cr, shape);
        cairo_restore(cr);
    }
    cairo_set_source(cr, shape);
    cairo_paint(cr);
    cairo_pattern_destroy(shape);
}

const SheepStyle bigSheep{rgb(255, 255, 255), rgb(196, 200, 214), rgb(30, 30, 38), rgb(250, 250, 250), 1.6, true};

void drawBigSheep(cairo_t* cr, bool bleating)
{
    SheepPose p;
    p.nearHind = {-4, 0};
    p.farHind = {3, 0};
    p.nearFront = {3, 0};
    p.farFront = {-3, 0};
    if (bleating) {
        p.headTilt = -24;
        p.headY = -2;
        p.mouthOpen = true;
        p.eye = Eye::Closed;
        p.earDroop = 20;
        p.tailWag = 35;
    } else {
        p.lookX = 0.9;
        p.lookY = 0.3;
    }
    // Centred on the sign's disc: the sheep space's middle is about (54, 40).
    cairo_translate(cr, 140, 142);
    cairo_scale(cr, 2.35, 2.35);
    cairo_translate(cr, -54, -40);
    withRim(
        cr, [&](cairo_t* c) { drawSheep(c, p, bigSheep); }, rgb(120, 128, 150), 0.9);
}

// The maker's emblem: a ring with a spark, its tail a lightning stroke, and
// the name beneath; `glow` runs from 0 (dark) to 1 (full light).
void drawEmblem(cairo_t* cr, double glow, int step)
{
    double cx = 106, cy = 94, r = 74;
    auto scaled = [&](double v) { return v * (0.18 + 0.82 * glow); };
    // The halo grows with the light.
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, r * 0.5, cx, cy, r * (1.05 + 0.35 * glow));
    cairo_pattern_add_color_stop_rgba(halo, 0, scaled(0.3), scaled(0.8), scaled(1.0), 0.55 * glow);
    cairo_pattern_add_color_stop_rgba(halo, 1, 0, 0, 0, 0);
    cairo_arc(cr, cx, cy, r * 1.7, 0, 2 * pi);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);

    // The ring, a thick band with a bright edge.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_arc_negative(cr, cx, cy, r - 24, 2 * pi, 0);
    cairo_pattern_t* band = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(band, 0, scaled(0.55), scaled(0.95), scaled(1.0));
    cairo_pattern_add_color_stop_rgb(band, 1, scaled(0.1), scaled(0.4), scaled(0.85));
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    // The Q's tail: a lightning stroke through the ring's lower right.
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 14, cy + 26);
    cairo_line_to(cr, cx + 56, cy + 38);
    cairo_line_to(cr, cx + 48, cy + 52);
    cairo_line_to(cr, cx + 92, cy + 82);
    cairo_line_to(cr, cx + 36, cy + 64);
    cairo_line_to(cr, cx + 44, cy + 52);
    cairo_line_to(cr, cx + 6, cy + 40);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, scaled(1.0), scaled(0.82), scaled(0.25));
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, scaled(0.6), scaled(0.35), scaled(0.05));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A four-pointed spark in the middle.
    double s = 16 + 14 * glow;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx + 3, cy - 3, cx + 3, cy - 3, cx + s, cy);
    cairo_curve_to(cr, cx + 3, cy + 3, cx + 3, cy + 3, cx, cy + s);
    cairo_curve_to(cr, cx - 3, cy + 3, cx - 3, cy + 3, cx - s, cy);
    cairo_curve_to(cr, cx - 3, cy - 3, cx - 3, cy - 3, cx, cy - s);
    cairo_set_source_rgb(cr, scaled(1.0), scaled(0.97), scaled(0.8));
    cairo_fill(cr);
    // Glints on the ring that travel round as it lights.
    for (int i = 0; i < 3; ++i) {
        double a = radians(-140 + 35 * step + 120 * i);
        fillEllipse(cr, cx + (r - 12) * std::cos(a), cy + (r - 12) * std::sin(a), 3, 3,
                    {scaled(1), scaled(1), scaled(1)}, 0);
    }
    // The name, spaced out beneath.
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 30);
    const char* name = "QUENLAR";
    cairo_text_extents_t e;
    cairo_text_extents(cr, name, &e);
    double spacing = 4, width = e.x_advance + spacing * 6;
    double x = (212 - width) / 2, y = 210;
    for (const char* c = name; *c; ++c) {
        char letter[2] = {*c, 0};
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, letter);
        cairo_text_extents(cr, letter, &e);
        x += e.x_advance + spacing;
    }
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, y - 24, 0, y);
    cairo_pattern_add_color_stop_rgb(metal, 0, scaled(0.9), scaled(0.97), scaled(1.0));
    cairo_pattern_add_color_stop_rgb(metal, 1, scaled(0.3), scaled(0.6), scaled(0.95));
    cairo_set_source(cr, metal);
    cairo_fill(cr);
    cairo_pattern_destroy(metal);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    const char* line = "T E C H N O L O G I E S";
    cairo_text_extents(cr, line, &e);
    cairo_move_to(cr, (212 - e.x_advance) / 2, 228);
    cairo_set_source_rgb(cr, scaled(0.6), scaled(0.8), scaled(0.95));
    cairo_show_text(cr, line);
}

// The title: fat letters with a dark outline, a warm gradient, a shine and a
// drop shadow, stretched to fill its frame.
void drawTitle(cairo_t* cr, double w, double h)
{
    const char* title = "Woolblast";
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t e;
    cairo_text_extents(cr, title, &e);
    constexpr double outline = 7, shadow = 6;
    double sx = (w - 2 * outline - shadow - 4) / e.width, sy = (h - 2 * outline - shadow - 4) / e.height;
    cairo_save(cr);
    cairo_translate(cr, outline + 2 - e.x_bearing * sx, outline + 2 - e.y_bearing * sy);
    cairo_scale(cr, sx, sy);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, title);
    cairo_restore(cr);
    cairo_path_t* letters = cairo_copy_path(cr);
    cairo_new_path(cr);

    cairo_save(cr);
    cairo_translate(cr, shadow, shadow);
    cairo_append_path(cr, letters);
    cairo_set_line_width(cr, 2 * outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0.1, 0.04, 0.02);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);

    cairo_append_path(cr, letters);
    cairo_set_line_width(cr, 2 * outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0.16, 0.08, 0.3);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* warm = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(warm, 0.1, 1.0, 0.96, 0.55);
    cairo_pattern_add_color_stop_rgb(warm, 0.55, 1.0, 0.75, 0.1);
    cairo_pattern_add_color_stop_rgb(warm, 0.9, 0.9, 0.32, 0.05);
    cairo_set_source(cr, warm);
    cairo_fill(cr);
    cairo_pattern_destroy(warm);
    // A shine across the upper half of the letters.
    cairo_save(cr);
    cairo_append_path(cr, letters);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.14);
    cairo_curve_to(cr, w * 0.3, h * 0.3, w * 0.7, h * 0.22, w, h * 0.36);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, 0, 0);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 0.92, 0.5);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(letters);
}

} // namespace

void drawSplashPool(Image& pool)
{
    paint(pool, "sheep", [](cairo_t* cr) { drawBigSheep(cr, false); });
    paint(pool, "sheepBleat", [](cairo_t* cr) { drawBigSheep(cr, true); });
    static const char* steps[] = {"P1", "P2", "P3", "P4", "P5", "P6"};
    for (int i = 0; i < 6; ++i) {
        double glow = std::pow((i + 1) / 6.0, 1.3);
        paint(pool, steps[i], [&](cairo_t* cr) { drawEmblem(cr, glow, i); });
    }
    const Frame& title = frame(PoolId::Splash, "title");
    paint(pool, "title", [&](cairo_t* cr) { drawTitle(cr, title.width(), title.height()); });
}

} // namespace art
