// The pasture's two scenery layers: a dry-stone wall in front of the back
// row, and a big tree, bushes and a fence in front of the middle row.
#include "frames.h"
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

// The far strip's top screen row (the near picture starts at row 0).
constexpr double farTop = 190;

void grassTuft(cairo_t *cr, Dice &dice, double x, double ground, double height) {
    int blades = 5 + int(dice.between(0, 4));
    for (int i = 0; i < blades; ++i) {
        double bx = x + dice.between(-7, 7), lean = dice.between(-6, 6), h = height * dice.between(0.6, 1.1);
        int shade = int(dice.between(0, 3));
        static const Colour greens[] = {rgb(34, 120, 26), rgb(52, 150, 34), rgb(78, 172, 44)};
        cairo_move_to(cr, bx - 2.4, ground);
        cairo_curve_to(cr, bx - 1, ground - h * 0.5, bx + lean * 0.6, ground - h * 0.8, bx + lean, ground - h);
        cairo_curve_to(cr, bx + lean * 0.4, ground - h * 0.7, bx + 1.5, ground - h * 0.4, bx + 2.4, ground);
        cairo_close_path(cr);
        setColour(cr, greens[shade]);
        cairo_fill_preserve(cr);
        setColour(cr, rgb(24, 84, 20));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

void flower(cairo_t *cr, double x, double y, Colour petals) {
    for (int i = 0; i < 5; ++i) {
        double a = 2 * pi * i / 5;
        fillEllipse(cr, x + 2.2 * std::cos(a), y + 2.2 * std::sin(a), 1.9, 1.9, petals);
    }
    fillEllipse(cr, x, y, 1.5, 1.5, rgb(240, 170, 30));
}

void stone(cairo_t *cr, Dice &dice, double x, double y, double w, double h) {
    double r = std::min(w, h) * 0.35;
    cairo_new_path(cr);
    cairo_move_to(cr, x + r, y);
    cairo_line_to(cr, x + w - r, y + dice.between(-1, 1));
    cairo_curve_to(cr, x + w, y, x + w, y, x + w, y + r);
    cairo_line_to(cr, x + w + dice.between(-1, 1), y + h - r);
    cairo_curve_to(cr, x + w, y + h, x + w, y + h, x + w - r, y + h);
    cairo_line_to(cr, x + r, y + h + dice.between(-1, 0.5));
    cairo_curve_to(cr, x, y + h, x, y + h, x, y + h - r);
    cairo_line_to(cr, x + dice.between(-1, 1), y + r);
    cairo_curve_to(cr, x, y, x, y, x + r, y);
    cairo_close_path(cr);
    int grey = int(dice.between(140, 185));
    int warm = int(dice.between(0, 12));
    cairo_pattern_t *g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, (grey + 30 + warm) / 255.0, (grey + 28) / 255.0, (grey + 22) / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, (grey - 35 + warm) / 255.0, (grey - 36) / 255.0, (grey - 40) / 255.0);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, rgb(70, 70, 66));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void drawFarStrip(cairo_t *cr) {
    Dice dice(7);
    constexpr double top = 256 - farTop, bottom = 300 - farTop;
    // The wall's dark core shows in the gaps between the stones.
    cairo_rectangle(cr, 0, top + 4, 640, bottom - top - 4);
    setColour(cr, rgb(86, 84, 78));
    cairo_fill(cr);
    const double courses[] = {top + 5, top + 18, top + 30};
    for (int c = 0; c < 3; ++c) {
        double x = -dice.between(0, 20);
        double h = (c == 2 ? bottom - courses[c] : courses[c + 1] - courses[c]) - 1;
        while (x < 640) {
            double w = dice.between(18, 34);
            stone(cr, dice, x, courses[c] + dice.between(-0.5, 0.5), w, h);
            x += w + 1.5;
        }
    }
    // Cap stones set on edge along the top.
    for (double x = -4; x < 644;) {
        double w = dice.between(7, 11);
        stone(cr, dice, x, top - 3 + dice.between(-1, 1), w, 10);
        x += w + 0.5;
    }
    // Moss on the top, grass and flowers at the foot.
    for (double x = 10; x < 640; x += dice.between(40, 90)) {
        fillEllipse(cr, x, top + 4, dice.between(8, 16), 2.6, rgb(70, 140, 40));
    }
    for (double x = 0; x < 648; x += dice.between(9, 15)) {
        grassTuft(cr, dice, x, bottom + dice.between(4, 14), dice.between(10, 20));
    }
    for (double x = 20; x < 640; x += dice.between(50, 110)) {
        flower(cr, x, bottom + dice.between(0, 6), dice.next() < 0.5 ? rgb(240, 238, 226) : rgb(250, 214, 50));
    }
}

struct Lump {
    double x, y, r;
};

// Lumps on a jittered grid over an oval and over a rectangle that must be
// covered without gaps (where peeking heads pop out of the leaves), back
// ones first.
struct Region {
    double cx, cy, rx, ry;         // the oval
    double left, top, right, bottom; // the rectangle to cover
};

std::vector<Lump> lumpsOver(Dice &dice, const Region &area, double spacing, double rMin, double rMax) {
    std::vector<Lump> lumps;
    for (double y = area.cy - area.ry; y <= area.cy + area.ry; y += spacing * 0.8) {
        for (double x = area.cx - area.rx; x <= area.cx + area.rx; x += spacing) {
            double px = x + dice.between(-0.3, 0.3) * spacing, py = y + dice.between(-0.3, 0.3) * spacing;
            double ox = (px - area.cx) / area.rx, oy = (py - area.cy) / area.ry;
            bool inOval = ox * ox + oy * oy <= 1;
            bool inRect = px >= area.left && px <= area.right && py >= area.top && py <= area.bottom;
            if (inOval || inRect) {
                lumps.push_back({px, py, dice.between(rMin, rMax)});
            }
        }
    }
    std::sort(lumps.begin(), lumps.end(), [](const Lump &a, const Lump &b) { return a.y < b.y; });
    return lumps;
}

// Foliage as a cartoon draws it: one dark mass with a bumpy outline, lighter
// lumps on it lit from the upper left, each with a shaded lower rim, and a
// few leaf marks.
void foliage(cairo_t *cr, Dice &dice, const std::vector<Lump> &lumps) {
    cairo_new_path(cr);
    for (const Lump &l : lumps) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, l.x, l.y, l.r, 0, 2 * pi);
    }
    setColour(cr, rgb(20, 66, 18));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke_preserve(cr);
    setColour(cr, rgb(36, 104, 30));
    cairo_fill(cr);
    for (const Lump &l : lumps) {
        double x = l.x - l.r * 0.12, y = l.y - l.r * 0.16, r = l.r * 0.8;
        cairo_pattern_t *g = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.45, r * 0.1, x, y, r);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.5, 0.8, 0.3);
        cairo_pattern_add_color_stop_rgb(g, 0.75, 0.26, 0.6, 0.18);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.5, 0.15);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * pi);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, radians(25), radians(155));
        setColour(cr, rgb(26, 80, 22));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        int marks = int(r * 0.25);
        for (int m = 0; m < marks; ++m) {
            double a = dice.between(pi * 1.05, pi * 1.75), d = dice.between(0.35, 0.75) * r;
            double mx = x + d * std::cos(a), my = y + d * std::sin(a);
            cairo_new_path(cr);
            cairo_move_to(cr, mx - 2.5, my - 1.5);
            cairo_line_to(cr, mx, my + 1);
            cairo_line_to(cr, mx + 2.5, my - 1.5);
            setColour(cr, rgb(132, 204, 86));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
}

void fencePost(cairo_t *cr, double x, double top, double bottom) {
    cairo_rectangle(cr, x, top, 11, bottom - top);
    cairo_pattern_t *g = cairo_pattern_create_linear(x, 0, x + 11, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.44, 0.26);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.42, 0.28, 0.16);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, rgb(72, 46, 24));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    line(cr, x + 3, top + 8, x + 4, bottom - 10, 1, rgb(120, 82, 48));
}

void fenceRail(cairo_t *cr, double y, double h) {
    cairo_rectangle(cr, -2, y, 644, h);
    cairo_pattern_t *g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.7, 0.52, 0.32);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.44, 0.3, 0.17);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, rgb(72, 46, 24));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void drawTree(cairo_t *cr, Dice &dice) {
    // Trunk with roots, behind the fence.
    cairo_new_path(cr);
    cairo_move_to(cr, 566, 150);
    cairo_curve_to(cr, 570, 240, 566, 320, 548, 372);
    cairo_curve_to(cr, 566, 366, 578, 372, 590, 378);
    cairo_curve_to(cr, 604, 370, 620, 372, 636, 376);
    cairo_curve_to(cr, 614, 330, 610, 240, 612, 150);
    cairo_close_path(cr);
    cairo_pattern_t *bark = cairo_pattern_create_linear(560, 0, 616, 0);
    cairo_pattern_add_color_stop_rgb(bark, 0, 0.5, 0.34, 0.2);
    cairo_pattern_add_color_stop_rgb(bark, 0.4, 0.6, 0.42, 0.25);
    cairo_pattern_add_color_stop_rgb(bark, 1, 0.32, 0.21, 0.12);
    cairo_set_source(cr, bark);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bark);
    setColour(cr, rgb(62, 38, 20));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        double x = 574 + i * 5.5, y = 190 + dice.between(0, 120);
        line(cr, x, y, x + dice.between(-2, 2), y + dice.between(20, 50), 1.3, rgb(80, 52, 28));
    }
    // A branch reaching left into the crown.
    cairo_new_path(cr);
    cairo_move_to(cr, 570, 200);
    cairo_curve_to(cr, 520, 170, 470, 150, 430, 120);
    cairo_curve_to(cr, 480, 140, 530, 160, 574, 182);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.46, 0.31, 0.18);
    cairo_fill_preserve(cr);
    setColour(cr, rgb(62, 38, 20));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // The crown fills the upper right corner.
    foliage(cr, dice, lumpsOver(dice, {500, 60, 175, 104, 350, 12, 640, 150}, 30, 21, 31));
}

void drawNearPicture(cairo_t *cr) {
    Dice dice(11);
    drawTree(cr, dice);
    // The fence in front of the middle row's feet.
    for (double x = 18; x < 640; x += 92) {
        fencePost(cr, x, 316, 392);
    }
    fenceRail(cr, 326, 10);
    fenceRail(cr, 354, 10);
    // Bushes where the low peekers hide.
    foliage(cr, dice, lumpsOver(dice, {38, 322, 56, 34, 10, 306, 70, 340}, 20, 14, 19));
    foliage(cr, dice, lumpsOver(dice, {470, 322, 88, 34, 400, 306, 540, 340}, 22, 15, 21));
    for (double x = -4; x < 648; x += dice.between(8, 13)) {
        grassTuft(cr, dice, x, 404 + dice.between(0, 6), dice.between(14, 30));
    }
    for (double x = 30; x < 640; x += dice.between(45, 100)) {
        flower(cr, x, 396 + dice.between(0, 10), dice.next() < 0.5 ? rgb(240, 238, 226) : rgb(250, 214, 50));
    }
}

} // namespace

void drawScenery(Image &pool) {
    paintFrame(pool, PoolId::Game, frame(PoolId::Game, "farScenery"), drawFarStrip);
    paintFrame(pool, PoolId::Game, frame(PoolId::Game, "nearScenery"), drawNearPicture);
}

} // namespace art
