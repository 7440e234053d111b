// The about screen's portrait: a sheep in a gilt oval frame that turns from
// profile to look at you, blinks and settles; and the small picture of a
// sheep with a grudge and a rocket launcher.
#include "frames.h"
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace art {
namespace {

void paint(Image& pool, const char* name, const Painter& draw)
{
    paintFrame(pool, PoolId::About, frame(PoolId::About, name), draw);
}

double linear(int channel)
{
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int encoded(double light)
{
    double c = light <= 0.0031308 ? light * 12.92 : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
    return int(std::lround(std::clamp(c, 0.0, 1.0) * 255));
}

// The credits are drawn in grey 200 over the portrait. Its light is brought
// down into the lowest part of the range, the highlights pressed hardest and
// the shadows least, so that every colour stays under a relative luminance of
// 0.15 and the grey text stands out from it by more than 3:1 (0.16 would be
// exactly 3:1).
Rgb lowKey(Rgb c)
{
    constexpr double ceiling = 0.15, knee = 0.2;
    double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    double luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    if (luminance <= 0)
        return c;
    double scale = ceiling * (1 + knee) / (luminance + knee);
    return {uint8_t(encoded(r * scale)), uint8_t(encoded(g * scale)), uint8_t(encoded(b * scale))};
}

void printLowKey(Image& pool, const Frame& f)
{
    for (int y = f.top; y <= f.bottom; ++y) {
        for (int x = f.left; x <= f.right; ++x) {
            if (!(pool.at(x, y) == transparentBlue))
                pool.at(x, y) = lowKey(pool.at(x, y));
        }
    }
}

// The portrait is drawn in the tones of an old painting and then printed in
// low key (above).
const Colour woolLight = rgb(168, 164, 158), woolDark = rgb(96, 94, 104), face = rgb(36, 30, 34);

void woolPuffs(cairo_t* cr, double cx, double cy, double rx, double ry, int puffs, double r)
{
    cairo_new_path(cr);
    for (int i = 0; i < puffs; ++i) {
        double a = 2 * pi * i / puffs;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + rx * std::cos(a), cy + ry * std::sin(a), r, 0, 2 * pi);
    }
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_set_source_rgb(cr, 0.16, 0.15, 0.17);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - rx * 0.3, cy - ry * 0.5, r, cx, cy, rx + r);
    cairo_pattern_add_color_stop_rgb(g, 0, woolLight.r, woolLight.g, woolLight.b);
    cairo_pattern_add_color_stop_rgb(g, 1, woolDark.r, woolDark.g, woolDark.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

struct Look {
    double turn;  // 1 profile (facing right), 0 facing you
    double lids;  // 0 open, 1 shut
    double smile; // 0 straight, 1 a content smile
};

// The head as a rounded solid: each feature sits at a longitude and moves
// across as the head turns.
void drawPortraitHead(cairo_t* cr, const Look& look)
{
    double cx = 125, cy = 128, rx = 38, ry = 50;
    double view = radians(look.turn * 80); // longitude that faces the viewer
    auto across = [&](double longitude) { return std::sin(radians(longitude) + view); };
    auto facing = [&](double longitude) { return std::cos(radians(longitude) + view); };
    double shift = across(0) * 22; // the muzzle juts out in profile

    // Ears at ±90°; the far one is hidden behind the head when in profile.
    for (int side : {-1, 1}) {
        double x = cx + across(side * 90) * (rx + 14), d = facing(side * 90);
        if (d < -0.35) {
            continue;
        }
        fillEllipse(cr, x + side * 6 * (1 - look.turn), cy - 24, 20, 8, face, side * (20 - 10 * look.turn));
    }
    // Face: an oval that lengthens towards the nose in profile.
    cairo_new_path(cr);
    ellipsePath(cr, cx + shift * 0.5, cy + 6, rx + std::abs(shift) * 0.35, ry, shift * 0.4);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 12, cy - 26, 4, cx, cy, ry + 10);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.3, 0.26, 0.28);
    cairo_pattern_add_color_stop_rgb(g, 1, face.r, face.g, face.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Muzzle and nostrils.
    double nose = cx + across(0) * (rx + 10);
    fillEllipse(cr, nose, cy + 36, 20 - 8 * look.turn, 14, rgb(52, 44, 48));
    for (int side : {-1, 1}) {
        if (facing(side * 18) > 0) {
            fillEllipse(cr, cx + across(side * 18) * (rx + 8), cy + 34, 3.4, 2.2, rgb(18, 14, 16));
        }
    }
    // Mouth: a smile that curls up at the ends.
    cairo_new_path(cr);
    double mx = nose, my = cy + 44;
    cairo_move_to(cr, mx - 11, my - 2 * look.smile);
    cairo_curve_to(cr, mx - 4, my + 4 + 3 * look.smile, mx + 4, my + 4 + 3 * look.smile, mx + 11, my - 2 * look.smile);
    cairo_set_source_rgb(cr, 0.55, 0.45, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Eyes at ±34°: visible while they face the viewer.
    for (int side : {-1, 1}) {
        double d = facing(side * 34);
        if (d < 0.15) {
            continue;
        }
        double ex = cx + across(side * 34) * rx * 0.95, ey = cy - 8, w = 9 * d;
        fillEllipse(cr, ex, ey, w, 10, rgb(214, 206, 190));
        fillEllipse(cr, ex + across(0) * 3, ey + 1, w * 0.55, 6, rgb(70, 52, 30));
        fillEllipse(cr, ex + across(0) * 3, ey + 1, w * 0.3, 3.5, rgb(14, 10, 10));
        fillEllipse(cr, ex + across(0) * 3 - 1.5, ey - 2, 1.6, 1.6, rgb(240, 236, 226));
        // Heavy lids, half down even when open: a knowing look.
        cairo_save(cr);
        ellipsePath(cr, ex, ey, w + 1, 11);
        cairo_clip(cr);
        cairo_rectangle(cr, ex - 12, ey - 12, 24, 8 + 14 * look.lids);
        cairo_set_source_rgb(cr, 0.2, 0.17, 0.19);
        cairo_fill(cr);
        cairo_restore(cr);
        line(cr, ex - w, ey - 4 + 14 * look.lids, ex + w, ey - 4 + 14 * look.lids, 1.6, rgb(12, 10, 10));
    }
    // The fringe of wool on top of the head.
    woolPuffs(cr, cx + shift * 0.2, cy - 50, 26, 9, 9, 11);
}

void drawPortrait(cairo_t* cr, const Look& look)
{
    // Only the oval painting and its frame: the black screen is the wall.
    cairo_save(cr);
    ellipsePath(cr, 125, 150, 108, 138);
    cairo_clip(cr);
    // A dusk sky over far hills, in an old painting's muted tones.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 10, 0, 230);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.1, 0.2, 0.26);
    cairo_pattern_add_color_stop_rgb(sky, 0.65, 0.3, 0.4, 0.4);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.52, 0.44, 0.3);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 214);
    cairo_curve_to(cr, 50, 186, 90, 196, 140, 206);
    cairo_curve_to(cr, 180, 214, 210, 188, 250, 196);
    cairo_line_to(cr, 250, 300);
    cairo_line_to(cr, 0, 300);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.16, 0.26, 0.2);
    cairo_fill(cr);
    cairo_pattern_t* vignette = cairo_pattern_create_radial(125, 140, 60, 125, 150, 150);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
    // Shoulders and neck of wool, a ribbon with a bell, then the head.
    woolPuffs(cr, 125, 266, 92, 44, 16, 18);
    woolPuffs(cr, 125, 200, 40, 22, 10, 12);
    cairo_new_path(cr);
    cairo_move_to(cr, 92, 206);
    cairo_curve_to(cr, 110, 218, 140, 218, 158, 206);
    cairo_set_source_rgb(cr, 0.55, 0.1, 0.1);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    fillEllipse(cr, 125, 223, 7, 7, rgb(176, 136, 52));
    fillEllipse(cr, 123, 221, 2.5, 2.5, rgb(226, 200, 130));
    line(cr, 121, 227, 129, 227, 1.5, rgb(80, 58, 20));
    drawPortraitHead(cr, look);
    cairo_restore(cr);
    // The gilt frame.
    ellipsePath(cr, 125, 150, 112, 142);
    cairo_pattern_t* gilt = cairo_pattern_create_linear(0, 0, 250, 300);
    cairo_pattern_add_color_stop_rgb(gilt, 0, 0.78, 0.62, 0.28);
    cairo_pattern_add_color_stop_rgb(gilt, 0.5, 0.5, 0.36, 0.12);
    cairo_pattern_add_color_stop_rgb(gilt, 1, 0.72, 0.55, 0.22);
    cairo_set_source(cr, gilt);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_pattern_destroy(gilt);
    ellipsePath(cr, 125, 150, 105, 135);
    cairo_set_source_rgb(cr, 0.3, 0.2, 0.06);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 24; ++i) {
        double a = 2 * pi * i / 24;
        fillEllipse(cr, 125 + 112 * std::cos(a), 150 + 142 * std::sin(a), 3, 3, rgb(232, 200, 120));
    }
    // A brass plate on the frame's foot names the sitter.
    cairo_new_path(cr);
    cairo_rectangle(cr, 88, 280, 74, 15);
    cairo_set_source_rgb(cr, 0.62, 0.48, 0.2);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.3, 0.2, 0.06);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 10);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "WOOLBLAST", &e);
    cairo_move_to(cr, 125 - e.x_advance / 2, 291);
    cairo_set_source_rgb(cr, 0.22, 0.14, 0.04);
    cairo_show_text(cr, "WOOLBLAST");
}

// Narrowed eyes over a rocket launcher: "...vengence is mine...".
void drawVengeance(cairo_t* cr)
{
    Colour face = rgb(34, 30, 36), wool = rgb(246, 244, 238), ink = rgb(14, 12, 14);
    // Shoulder wool at the bottom, the ears, the face and its woolly crown.
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 4 + i * 17, 92 - 3 * (i % 2), 13, 0, 2 * pi);
    }
    setColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    setColour(cr, rgb(214, 212, 206));
    cairo_fill(cr);
    fillEllipse(cr, 14, 38, 14, 6, face, 22);
    fillEllipse(cr, 82, 38, 14, 6, face, -22);
    fillEllipse(cr, 48, 52, 27, 30, face);
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 24 + i * 9.6, 22 - 4 * std::sin(pi * i / 5), 8, 0, 2 * pi);
    }
    setColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    setColour(cr, wool);
    cairo_fill(cr);
    // Eyes cut to slits by a frown: the lids slope down towards the nose.
    for (int side : {-1, 1}) {
        double ex = 48 + side * 12, ey = 47;
        cairo_new_path(cr);
        cairo_move_to(cr, ex - side * 8, ey + 2.5);
        cairo_line_to(cr, ex + side * 8, ey - 2);
        cairo_curve_to(cr, ex + side * 5, ey + 5, ex - side * 3, ey + 6, ex - side * 8, ey + 2.5);
        cairo_close_path(cr);
        setColour(cr, rgb(236, 222, 150));
        cairo_fill(cr);
        fillEllipse(cr, ex - side * 0.5, ey + 2.2, 1.8, 1.8, rgb(200, 24, 12));
        line(cr, ex - side * 10, ey + 1, ex + side * 10, ey - 5, 2.4, rgb(104, 98, 112));
    }
    // A grim mouth under the muzzle.
    fillEllipse(cr, 48, 64, 11, 7, rgb(50, 44, 50));
    line(cr, 41, 69, 55, 67, 1.8, rgb(140, 120, 124));
    // The launcher rests on the shoulder and points out of the picture.
    cairo_save(cr);
    cairo_translate(cr, 60, 83);
    cairo_rotate(cr, radians(-6));
    cairo_rectangle(cr, -34, -7, 76, 14);
    cairo_pattern_t* tube = cairo_pattern_create_linear(0, -7, 0, 7);
    cairo_pattern_add_color_stop_rgb(tube, 0, 0.5, 0.58, 0.3);
    cairo_pattern_add_color_stop_rgb(tube, 1, 0.26, 0.31, 0.13);
    cairo_set_source(cr, tube);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(tube);
    setColour(cr, ink);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_rectangle(cr, -36, -8.5, 6, 17);
    cairo_rectangle(cr, 34, -8.5, 6, 17);
    cairo_set_source_rgb(cr, 0.22, 0.26, 0.11);
    cairo_fill(cr);
    cairo_rectangle(cr, 8, -12, 10, 5);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace

void drawAboutPool(Image& pool)
{
    // Half a second: the head turns, the eyes close for a blink, and the
    // portrait settles on a content look straight at you.
    static const Look looks[10] = {{1.0, 0, 0},    {0.88, 0, 0},  {0.72, 0, 0},  {0.55, 0, 0},    {0.38, 0, 0.2},
                                   {0.22, 0, 0.4}, {0.1, 0, 0.6}, {0.0, 1, 0.7}, {0.0, 0.6, 0.8}, {0.0, 0.3, 1.0}};
    static const char* names[10] = {"about1", "about2", "about3", "about4", "about5",
                                    "about6", "about7", "about8", "about9", "about10"};
    for (int i = 0; i < 10; ++i) {
        paint(pool, names[i], [&](cairo_t* cr) { drawPortrait(cr, looks[i]); });
        printLowKey(pool, frame(PoolId::About, names[i]));
    }
    paint(pool, "vengeance", drawVengeance);
}

} // namespace art
