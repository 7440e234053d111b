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

// Draws 5 to 8 overlapping blades rooted at `ground`, each up to 1.1 times `height` tall. The
// draws come from the caller's dice, so adding, dropping or reordering one here changes everything
// drawn later from the same dice.
void grassTuft(cairo_t* cr, Dice& dice, double x, double ground, double height)
{
    int blades = 5 + int(dice.between(0, 4));
    for (int i = 0; i < blades; ++i) {
        double bx = x + dice.between(-7, 7), lean = dice.between(-6, 6), h = height * dice.between(0.6, 1.1);
        // The value stays below 3, so the cut-off index is 0, 1 or 2 and fits the three greens.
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

void flower(cairo_t* cr, double x, double y, Colour petals)
{
    // Five petals 72 degrees apart, reaching 4.1 from the centre (2.2 + 1.9). The yellow middle
    // comes last to cover their inner ends.
    for (int i = 0; i < 5; ++i) {
        double a = 2 * pi * i / 5;
        fillEllipse(cr, x + 2.2 * std::cos(a), y + 2.2 * std::sin(a), 1.9, 1.9, petals);
    }
    fillEllipse(cr, x, y, 1.5, 1.5, rgb(240, 170, 30));
}

// A rounded field stone, lit from above.
void stone(cairo_t* cr, Dice& dice, double x, double y, double w, double h)
{
    // The corner radius is at most half the shorter side, so the straight edges between the
    // corners cannot turn negative.
    double r = std::min(w, h) * dice.between(0.35, 0.5);
    // Shifts an edge point by up to 0.8 so that no two stones look alike. Each cairo call below
    // uses it at most once: with two in one call, the order of the draws would be up to the
    // compiler and the picture could differ between builds.
    auto j = [&] { return dice.between(-0.8, 0.8); };
    cairo_new_path(cr);
    cairo_move_to(cr, x + r, y + j());
    cairo_line_to(cr, x + w - r, y + j());
    cairo_curve_to(cr, x + w, y, x + w, y, x + w + j(), y + r);
    cairo_line_to(cr, x + w + j(), y + h - r);
    cairo_curve_to(cr, x + w, y + h, x + w, y + h, x + w - r, y + h + j());
    cairo_line_to(cr, x + r, y + h + j());
    cairo_curve_to(cr, x, y + h, x, y + h, x + j(), y + h - r);
    cairo_line_to(cr, x + j(), y + r);
    cairo_curve_to(cr, x, y, x, y, x + r, y);
    cairo_close_path(cr);
    // Grey runs from 138 to 181 and warm from -4 to 13, so the channels stay between 90 (138 - 44
    // - 4) and 228 (181 + 34 + 13) and need no clamping. Widen either range only with that in
    // mind.
    int grey = int(dice.between(138, 182));
    int warm = int(dice.between(-4, 14));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, (grey + 34 + warm) / 255.0, (grey + 32) / 255.0, (grey + 26 - warm) / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 0.45, (grey + warm) / 255.0, grey / 255.0, (grey - 4 - warm) / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, (grey - 44 + warm) / 255.0, (grey - 44) / 255.0, (grey - 46) / 255.0);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, rgb(64, 62, 58));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A length of dry-stone wall: courses of odd-sized stones, cap stones on edge.
void wall(cairo_t* cr, Dice& dice, double left, double right, double top, double bottom)
{
    // A dark backing, painted first, shows through the chinks between the stones as shadow.
    cairo_rectangle(cr, left, top + 3, right - left, bottom - top - 3);
    setColour(cr, rgb(78, 76, 70));
    cairo_fill(cr);
    double y = top + 5;
    while (y < bottom - 4) {
        // The last course is cut to the space left. The loop runs only while more than 4 remains,
        // so `sh`, which takes off up to 2.5 more, stays positive.
        double h = std::min(dice.between(10, 15), bottom - y);
        // Each course starts a different distance left of the wall, so the upright joints do not
        // line up. The last stone may run past `right`.
        for (double x = left - dice.between(2, 14); x < right;) {
            double w = dice.between(14, 30), sh = h - dice.between(0.5, 2.5);
            stone(cr, dice, x, y + dice.between(0, h - sh), w, sh);
            x += w + dice.between(0.8, 2.2);
        }
        y += h + 0.5;
    }
    for (double x = left - 3; x < right;) {
        double w = dice.between(6, 10), h = dice.between(8, 12);
        // The height cancels out, so cap stones stand level near top + 10 and only their heads are
        // uneven: a height of 8 starts at `top`, one of 12 at top - 4. They are laid after the
        // courses and overlap the first, which starts at top + 5.
        stone(cr, dice, x, top + 8 - h + dice.between(-0.5, 0.5), w, h + 2);
        x += w + 0.4;
    }
    // Moss in the chinks of the cap stones.
    for (double x = left + dice.between(5, 30); x < right; x += dice.between(35, 80)) {
        for (int k = 0; k < 7; ++k) {
            double r = dice.between(1.5, 3), dy = dice.between(-2.5, 2.5), dx = dice.between(-9, 9);
            fillEllipse(cr, x + dx, top + 4 + dy, r, 1.6, k % 2 ? rgb(84, 150, 44) : rgb(56, 118, 34));
        }
    }
}

// A wooden gate between two stone pillars, where the wall has a gap: the
// legs of a sheep behind it show between its bars.
void gate(cairo_t* cr, Dice& dice, double left, double right, double top, double bottom)
{
    Colour wood = rgb(156, 112, 64), dark = rgb(74, 48, 24);
    // The pillars are 14 wide, so l and r are their inner faces and the woodwork is measured from
    // there.
    double l = left + 14, r = right - 14;
    // The dark line is 1.8 wider than the wood laid over it, which leaves a rim of 0.9 on each
    // side.
    auto plank = [&](double x0, double y0, double x1, double y1, double width) {
        line(cr, x0, y0, x1, y1, width + 1.8, dark);
        line(cr, x0, y0, x1, y1, width, wood);
    };
    // Four bars evenly spaced from top + 2 to bottom - 8. In the far strip, with top 67 and bottom
    // 110, they lie at 69, 80, 91 and 102.
    for (int i = 0; i < 4; ++i) {
        double y = top + 2 + i * (bottom - top - 10) / 3.0;
        plank(l - 2, y, r + 2, y, 2.6);
    }
    plank(l + 2, bottom - 8, r - 2, top + 2, 2.6);
    plank(l + 2, top, l + 2, bottom - 4, 4);
    plank(r - 2, top, r - 2, bottom - 4, 4);
    // Pillars come after the woodwork to cover the ends of the bars, which run 2 units into them.
    // Stones are stacked from the bottom up: in the far strip at 98, 87, 76 and 65, with a wider
    // cap stone starting at 55.
    for (double x : {left, right - 14}) {
        for (double y = bottom - 12; y > top - 6; y -= 11) {
            stone(cr, dice, x, y, 14, 11);
        }
        stone(cr, dice, x - 1, top - 12, 16, 8);
    }
}

void drawFarStrip(cairo_t* cr)
{
    Dice dice(7);
    // Screen rows less farTop give rows within the strip: 257 becomes 67 and 300 becomes 110.
    constexpr double top = 257 - farTop, bottom = 300 - farTop, gateLeft = 236, gateRight = 306;
    // Each wall ends 7 units inside a 14-wide pillar, so no gap opens beside it. The gate has to
    // follow, or the walls would cover its pillars.
    wall(cr, dice, 0, gateLeft + 7, top, bottom);
    wall(cr, dice, gateRight - 7, 640, top, bottom);
    gate(cr, dice, gateLeft, gateRight, top, bottom);
    // Grass and flowers along the foot.
    for (double x = 0; x < 648; x += dice.between(9, 15)) {
        double height = dice.between(10, 20), y = bottom + dice.between(4, 14);
        grassTuft(cr, dice, x, y, height);
    }
    // A loop of its own after the grass, so that the flowers lie over the blades.
    for (double x = 20; x < 640; x += dice.between(50, 110)) {
        Colour petals = dice.next() < 0.5 ? rgb(240, 238, 226) : rgb(250, 214, 50);
        flower(cr, x, bottom + dice.between(0, 6), petals);
    }
}

struct Lump {
    double x, y, r;
};

// Lumps on a jittered grid over an oval and over a rectangle that must be
// covered without gaps (where peeking heads pop out of the leaves), back
// ones first.
struct Region {
    double cx, cy, rx, ry;           // the oval
    // A rectangle whose right is less than its left, such as 0, 0, -1, -1, contains no point and
    // leaves the oval alone to decide.
    double left, top, right, bottom; // the rectangle to cover
};

// Walks a grid over the oval's bounding box, shifts each point by up to 0.3 of the spacing and
// keeps it if it falls in either shape. The rectangle must lie within that box, as parts outside
// it get no grid points. Spacing must be above 0 or the loops do not end, and a wider spacing
// needs a larger rMin to stay free of gaps. At spacing 30, columns are 30 apart, rows 24 and the
// shift is at most 9.
std::vector<Lump> lumpsOver(Dice& dice, const Region& area, double spacing, double rMin, double rMax)
{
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
    // Lower lumps are nearer the viewer, so they have to be painted later.
    std::sort(lumps.begin(), lumps.end(), [](const Lump& a, const Lump& b) { return a.y < b.y; });
    return lumps;
}

// Foliage as a cartoon draws it: one dark mass with a bumpy outline, lighter
// lumps on it lit from the upper left, each with a shaded lower rim, and a
// few leaf marks; `light` dims the layers further back.
void foliage(cairo_t* cr, Dice& dice, const std::vector<Lump>& lumps, double light = 1.0)
{
    auto lit = [&](int r, int g, int b) { return rgb(int(r * light), int(g * light), int(b * light)); };
    cairo_new_path(cr);
    // All circles form one path, stroked before it is filled. The fill then hides the strokes
    // inside the mass and the inner half of the outer one, leaving a single bumpy outline 1.6
    // wide. Without the new sub-path, cairo would join the circles with straight lines.
    for (const Lump& l : lumps) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, l.x, l.y, l.r, 0, 2 * pi);
    }
    setColour(cr, rgb(20, 66, 18));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke_preserve(cr);
    setColour(cr, lit(36, 104, 30));
    cairo_fill(cr);
    for (const Lump& l : lumps) {
        // The lit disc just touches its lump's edge at the upper left and leaves a dark crescent
        // at the lower right. For a lump of radius 20 it has radius 16 and moves 2.4 left and 3.2
        // up, a distance of 4, and 4 + 16 is 20 again.
        double x = l.x - l.r * 0.12, y = l.y - l.r * 0.16, r = l.r * 0.8, sun = light * dice.between(0.9, 1.08);
        cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.45, r * 0.1, x, y, r);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.5 * sun, 0.8 * sun, 0.3 * sun);
        cairo_pattern_add_color_stop_rgb(g, 0.75, 0.26 * sun, 0.6 * sun, 0.18 * sun);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.2 * light, 0.5 * light, 0.15 * light);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * pi);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_new_path(cr);
        // Cairo's y axis points down, so 25 to 155 degrees is the lower rim.
        cairo_arc(cr, x, y, r, radians(25), radians(155));
        setColour(cr, lit(26, 80, 22));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        // A larger lump gets more marks: radius 20 gives a disc of 16 and 4 marks, radius 14 a
        // disc of 11.2 and 2. The angles below keep them on the upper, mostly left side, where the
        // light falls.
        int marks = int(r * 0.25);
        for (int m = 0; m < marks; ++m) {
            double a = dice.between(pi * 1.05, pi * 1.75), d = dice.between(0.35, 0.75) * r;
            double mx = x + d * std::cos(a), my = y + d * std::sin(a);
            cairo_new_path(cr);
            cairo_move_to(cr, mx - 2.5, my - 1.5);
            cairo_line_to(cr, mx, my + 1);
            cairo_line_to(cr, mx + 2.5, my - 1.5);
            setColour(cr, lit(132, 204, 86));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
}

// A length of timber, lit from one side: shaded along the gradient's axis and
// outlined in dark wood.
void timber(cairo_t* cr, double x, double y, double w, double h, cairo_pattern_t* shading)
{
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, shading);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shading);
    setColour(cr, rgb(72, 46, 24));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void fencePost(cairo_t* cr, double x, double top, double bottom)
{
    // The gradient spans exactly the post's width of 11; change both together.
    cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + 11, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.44, 0.26);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.42, 0.28, 0.16);
    timber(cr, x, top, 11, bottom - top, g);
    line(cr, x + 3, top + 8, x + 4, bottom - 10, 1, rgb(120, 82, 48));
}

void fenceRail(cairo_t* cr, double y, double h)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.7, 0.52, 0.32);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.44, 0.3, 0.17);
    // Runs from -2 to 642, so the outlines at both ends fall outside a picture 640 wide and the
    // rail seems to go on.
    timber(cr, -2, y, 644, h, g);
}

void drawTree(cairo_t* cr, Dice& dice)
{
    // Trunk with roots, behind the fence.
    cairo_new_path(cr);
    cairo_move_to(cr, 566, 150);
    cairo_curve_to(cr, 570, 240, 566, 320, 548, 372);
    cairo_curve_to(cr, 566, 366, 578, 372, 590, 378);
    cairo_curve_to(cr, 604, 370, 620, 372, 636, 376);
    cairo_curve_to(cr, 614, 330, 610, 240, 612, 150);
    cairo_close_path(cr);
    cairo_pattern_t* bark = cairo_pattern_create_linear(560, 0, 616, 0);
    cairo_pattern_add_color_stop_rgb(bark, 0, 0.5, 0.34, 0.2);
    cairo_pattern_add_color_stop_rgb(bark, 0.4, 0.6, 0.42, 0.25);
    cairo_pattern_add_color_stop_rgb(bark, 1, 0.32, 0.21, 0.12);
    cairo_set_source(cr, bark);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bark);
    setColour(cr, rgb(62, 38, 20));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Seven cracks in the bark, 5.5 apart from x = 574 to 607, with random heights and a slight
    // slant.
    for (int i = 0; i < 7; ++i) {
        double x = 574 + i * 5.5, y = 190 + dice.between(0, 120);
        double length = dice.between(20, 50), dx = dice.between(-2, 2);
        line(cr, x, y, x + dx, y + length, 1.3, rgb(80, 52, 28));
    }
    // A knot hole, dark inside.
    fillEllipse(cr, 592, 262, 6.5, 8.5, rgb(112, 76, 42));
    fillEllipse(cr, 592, 263, 4.5, 6.5, rgb(46, 28, 16));
    // A branch reaching left into the crown.
    cairo_new_path(cr);
    // Starts on the trunk, over its outline, and tapers to a point at (430, 120). The crown is
    // painted afterwards and covers the tip.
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
    // A shaded back layer covers the whole crown (and every place a head
    // pops out of); a looser front layer gives it depth.
    foliage(cr, dice, lumpsOver(dice, {500, 58, 178, 106, 350, 12, 640, 150}, 30, 20, 32), 0.78);
    // The rectangle is empty, so only the oval counts. The wider spacing of 44 leaves openings
    // through which the dimmed layer behind shows.
    foliage(cr, dice, lumpsOver(dice, {486, 84, 150, 80, 0, 0, -1, -1}, 44, 22, 34));
}

// A robin perched on a fence post, looking out over the pasture.
void robin(cairo_t* cr, double x, double perch)
{
    // `perch` is the row the feet stand on, and the rest is measured up from it. The order
    // matters: the body covers the tops of the legs and the base of the tail, and the head covers
    // part of the breast, so a second orange patch brings the colour back onto the face.
    Colour outline = rgb(60, 40, 24);
    line(cr, x - 1.5, perch - 4, x - 2, perch, 1, rgb(110, 70, 36));
    line(cr, x + 1.5, perch - 4, x + 2, perch, 1, rgb(110, 70, 36));
    cairo_new_path(cr);
    cairo_move_to(cr, x - 5, perch - 9);
    cairo_line_to(cr, x - 12, perch - 12);
    cairo_line_to(cr, x - 11, perch - 8);
    cairo_close_path(cr);
    setColour(cr, rgb(104, 72, 44));
    cairo_fill(cr);
    // A negative turn lifts the right-hand end, the side of the head and beak.
    ellipsePath(cr, x, perch - 8.5, 6.5, 5, -10);
    setColour(cr, outline);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke_preserve(cr);
    setColour(cr, rgb(146, 100, 62));
    cairo_fill(cr);
    fillEllipse(cr, x + 2.5, perch - 7.5, 3.6, 3.6, rgb(226, 96, 46));
    ellipsePath(cr, x + 4, perch - 15, 3.8, 3.6);
    setColour(cr, outline);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke_preserve(cr);
    setColour(cr, rgb(150, 104, 66));
    cairo_fill(cr);
    fillEllipse(cr, x + 5.3, perch - 13.6, 1.8, 1.5, rgb(226, 96, 46));
    cairo_new_path(cr);
    cairo_move_to(cr, x + 7.4, perch - 15.8);
    cairo_line_to(cr, x + 10.5, perch - 15);
    cairo_line_to(cr, x + 7.4, perch - 14);
    cairo_close_path(cr);
    setColour(cr, rgb(232, 176, 40));
    cairo_fill(cr);
    fillEllipse(cr, x + 5, perch - 16, 0.9, 0.9, rgb(24, 20, 16));
}

// Toadstools among the roots.
void toadstool(cairo_t* cr, double x, double ground, double size)
{
    // The stem is 1.1 times `size` tall and the cap's flat underside lies at ground - size, so the
    // cap overlaps the stem and no gap shows.
    cairo_rectangle(cr, x - size * 0.25, ground - size * 1.1, size * 0.5, size * 1.1);
    setColour(cr, rgb(232, 222, 196));
    cairo_fill(cr);
    cairo_new_path(cr);
    // With y pointing down, pi to 2 pi is the upper half of the circle; closing the path draws the
    // flat underside.
    cairo_arc(cr, x, ground - size, size, pi, 2 * pi);
    cairo_close_path(cr);
    setColour(cr, rgb(96, 30, 20));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke_preserve(cr);
    setColour(cr, rgb(206, 44, 30));
    cairo_fill(cr);
    fillEllipse(cr, x - size * 0.4, ground - size * 1.45, size * 0.16, size * 0.14, rgb(244, 236, 220));
    fillEllipse(cr, x + size * 0.3, ground - size * 1.6, size * 0.14, size * 0.12, rgb(244, 236, 220));
}

void drawNearPicture(cairo_t* cr)
{
    // Tree, bushes, grass and flowers share this sequence, so a change to one alters those after
    // it. Posts, rails, robin and toadstools draw nothing from it and can be changed without
    // disturbing the rest.
    Dice dice(11);
    drawTree(cr, dice);
    // The fence in front of the middle row's feet.
    for (double x = 18; x < 640; x += 92) {
        // Seven posts, at x = 18, 110, 202 and so on to 570. The rails come later and pass in
        // front of them.
        fencePost(cr, x, 316, 392);
    }
    fenceRail(cr, 326, 10);
    fenceRail(cr, 354, 10);
    // The post at 202 is 11 wide and its top is at 316, so the robin stands at about its middle.
    // Move the bird along with the post.
    robin(cr, 207, 316);
    toadstool(cr, 542, 384, 6);
    toadstool(cr, 552, 388, 4.5);
    // Bushes where the low peekers hide.
    foliage(cr, dice, lumpsOver(dice, {38, 322, 56, 34, 10, 306, 70, 340}, 20, 14, 19));
    // The bush's rectangle lies inside the oval's box, which spans 382 to 558 across and 288 to
    // 356 down, as lumpsOver() needs.
    foliage(cr, dice, lumpsOver(dice, {470, 322, 88, 34, 400, 306, 540, 340}, 22, 15, 21));
    // Starts left of the picture and ends beyond 640 so that neither edge is bare. It follows the
    // fence, so taller blades cover the feet of the posts at 392.
    for (double x = -4; x < 648; x += dice.between(8, 13)) {
        double height = dice.between(14, 30), y = 404 + dice.between(0, 6);
        grassTuft(cr, dice, x, y, height);
    }
    for (double x = 30; x < 640; x += dice.between(45, 100)) {
        Colour petals = dice.next() < 0.5 ? rgb(240, 238, 226) : rgb(250, 214, 50);
        flower(cr, x, 396 + dice.between(0, 10), petals);
    }
}

} // namespace

void drawScenery(Image& pool)
{
    // Each painter seeds its own dice, so changing one layer leaves the other as it was.
    paintFrame(pool, PoolId::Game, frame(PoolId::Game, "farScenery"), drawFarStrip);
    paintFrame(pool, PoolId::Game, frame(PoolId::Game, "nearScenery"), drawNearPicture);
}

} // namespace art
