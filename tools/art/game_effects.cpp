// Shadows, wool debris, clouds, the rocket's fireball and the railgun's beam.
#include "frames.h"
#include "pictures.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

void paint(Image& pool, const char* name, const Painter& draw, Edge edge = Edge::Half)
{
    paintFrame(pool, PoolId::Game, frame(PoolId::Game, name), draw, edge);
}

// A soft shadow: darkest in the middle, fading to nearly the grass's green.
void shadow(cairo_t* cr, double cx, double rx, double ry)
{
    constexpr double cy = 10;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgb(g, 0, 0, 70 / 255.0, 6 / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0, 88 / 255.0, 6 / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0, 118 / 255.0, 4 / 255.0);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

struct ShadowShape {
    const char* name;
    double cx, rx, ry; // in frame columns; all shadows are 20 rows high
};

// Under each pose: wide when the legs are spread, small and light when the
// sheep is high above its shadow.
const ShadowShape shadows[] = {
    {"shadowStand", 48, 46, 8.5},   {"shadowWalkA", 51, 53, 8.5},   {"shadowWalkB", 49, 45, 8.5},
    {"shadowWalkC", 54, 51, 8.5},   {"shadowWalkD", 52, 44, 8.5},   {"shadowFidgetA", 52, 48, 8.5},
    {"shadowFidgetB", 54, 50, 8.5}, {"shadowTumbleA", 37, 26, 6.5}, {"shadowTumbleB", 54, 40, 7},
    {"shadowTumbleC", 57, 42, 7},   {"shadowLeapUp", 50, 40, 7},    {"shadowLeapTop", 56, 48, 7},
    {"shadowLeapDown", 58, 44, 7},
};

// A tuft of wool: a few overlapping off-white puffs with a grey rim.
void woolTuft(cairo_t* cr, double cx, double cy, double turn, double sx, double sy, int puffs, uint32_t seed)
{
    Dice dice(seed);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, radians(turn));
    cairo_scale(cr, sx, sy);
    cairo_new_path(cr);
    for (int i = 0; i < puffs; ++i) {
        double a = 2 * pi * i / puffs + dice.between(-0.3, 0.3);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 1.6 * std::cos(a), 1.6 * std::sin(a), dice.between(1.6, 2.2), 0, 2 * pi);
    }
    cairo_restore(cr);
    setColour(cr, rgb(118, 116, 110));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 1.5, cy - 1.5, 0.5, cx, cy, 5);
    cairo_pattern_add_color_stop_rgb(g, 0, 242 / 255.0, 240 / 255.0, 232 / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 200 / 255.0, 198 / 255.0, 190 / 255.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

struct CloudShape {
    const char* name;
    bool wisp;
};
const CloudShape clouds[] = {{"cloud0", false}, {"cloud1", false}, {"cloud2", true},
                             {"cloud3", true},  {"cloud4", false}, {"cloud5", false}};

void cloud(cairo_t* cr, double w, double h, bool wisp, uint32_t seed)
{
    Dice dice(seed);
    cairo_new_path(cr);
    if (wisp) {
        ellipsePath(cr, w * 0.5, h * 0.55, w * 0.46, h * 0.3);
        ellipsePath(cr, w * 0.4, h * 0.42, w * 0.22, h * 0.32);
        ellipsePath(cr, w * 0.64, h * 0.5, w * 0.2, h * 0.28);
    } else {
        // A flat base and a row of rounded tops, the middle one the tallest.
        ellipsePath(cr, w * 0.5, h * 0.74, w * 0.48, h * 0.24);
        int bumps = w > 50 ? 4 : 3;
        for (int i = 0; i < bumps; ++i) {
            double t = (i + 0.5) / bumps;
            double r = std::min(h * dice.between(0.3, 0.34) * (1.2 - std::abs(t - 0.5) * 1.2), h * 0.39 - 0.8);
            cairo_new_sub_path(cr);
            cairo_arc(cr, w * (0.14 + 0.72 * t), h * 0.78 - r, r, 0, 2 * pi);
        }
    }
    // Outline first, then the fill over its inner half: only the outer edge shows.
    if (!wisp) {
        setColour(cr, rgb(150, 170, 200));
        cairo_set_line_width(cr, 2.0);
        cairo_stroke_preserve(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 236 / 255.0, 242 / 255.0, 247 / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 218 / 255.0, 228 / 255.0, 240 / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 178 / 255.0, 194 / 255.0, 218 / 255.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A ragged disc: a circle whose radius wobbles, for flames and smoke.
void blob(cairo_t* cr, Dice& dice, double cx, double cy, double r, double wobble, int lobes)
{
    cairo_new_path(cr);
    double phase = dice.between(0, 2 * pi);
    int points = lobes * 6;
    for (int i = 0; i <= points; ++i) {
        double a = 2 * pi * i / points;
        double rr = r * (1 + wobble * std::sin(lobes * a + phase) + wobble * 0.4 * std::sin(lobes * 2.3 * a));
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void fill(cairo_t* cr, Colour c)
{
    setColour(cr, c);
    cairo_fill(cr);
}

struct Fireball {
    double smoke, red, orange, yellow, core; // radii; 0 leaves a layer out
    int embers;
};

void fireball(cairo_t* cr, double cx, double cy, const Fireball& f, uint32_t seed)
{
    Dice dice(seed);
    if (f.smoke > 0) {
        for (int i = 0; i < 7; ++i) {
            double a = dice.between(0, 2 * pi), d = f.smoke * 0.45;
            blob(cr, dice, cx + d * std::cos(a), cy + d * std::sin(a) - 6, f.smoke * 0.5, 0.12, 5);
            fill(cr, rgb(96 + i * 6, 90 + i * 6, 86 + i * 6));
        }
    }
    if (f.red > 0) {
        blob(cr, dice, cx, cy, f.red, 0.14, 7);
        fill(cr, rgb(206, 44, 18));
    }
    if (f.orange > 0) {
        blob(cr, dice, cx, cy, f.orange, 0.13, 6);
        fill(cr, rgb(250, 136, 26));
    }
    if (f.yellow > 0) {
        blob(cr, dice, cx, cy, f.yellow, 0.12, 5);
        fill(cr, rgb(255, 214, 60));
    }
    if (f.core > 0) {
        blob(cr, dice, cx, cy, f.core, 0.1, 4);
        fill(cr, rgb(255, 250, 190));
    }
    for (int i = 0; i < f.embers; ++i) {
        double a = dice.between(0, 2 * pi), d = dice.between(0.7, 1.0) * (f.red + f.smoke * 0.3);
        fillEllipse(cr, cx + d * std::cos(a), cy + d * std::sin(a), 2.4, 2.4, rgb(255, 180, 40));
    }
}

// The railgun's column hanging from the top edge: a white-hot core in a
// cyan and violet glow (it must stand out against sky and grass) wound with a
// spiral; as it dies the core thins, the glow spreads
// and everything breaks into sparks (the dither turns faint light into a
// stipple).
void beam(cairo_t* cr, double w, double h, double core, double glow, double fade, uint32_t seed)
{
    Dice dice(seed);
    double cx = std::floor(w / 2) + 0.5;
    cairo_pattern_t* across = cairo_pattern_create_linear(cx - glow / 2, 0, cx + glow / 2, 0);
    cairo_pattern_add_color_stop_rgba(across, 0, 0.7, 0.3, 1.0, 0);
    cairo_pattern_add_color_stop_rgba(across, 0.18, 0.72, 0.34, 1.0, 0.7 * fade);
    cairo_pattern_add_color_stop_rgba(across, 0.38, 0.5, 0.78, 1.0, 0.95 * fade);
    cairo_pattern_add_color_stop_rgba(across, 0.5, 0.6, 0.9, 1.0, 1.0 * fade);
    cairo_pattern_add_color_stop_rgba(across, 0.62, 0.5, 0.78, 1.0, 0.95 * fade);
    cairo_pattern_add_color_stop_rgba(across, 0.82, 0.72, 0.34, 1.0, 0.7 * fade);
    cairo_pattern_add_color_stop_rgba(across, 1, 0.7, 0.3, 1.0, 0);
    cairo_pattern_t* down = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(down, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(down, 0.75, 0, 0, 0, 0.9);
    cairo_pattern_add_color_stop_rgba(down, 1, 0, 0, 0, 0);
    cairo_set_source(cr, across);
    cairo_mask(cr, down);
    cairo_pattern_destroy(across);
    // The spiral: short bright strokes winding down the column.
    double turns = h / 26;
    for (int i = 0; i < int(turns * 10); ++i) {
        double t = i / (turns * 10);
        double a = t * turns * 2 * pi;
        double x = cx + std::sin(a) * glow * 0.36, y = t * h * 0.95;
        if (std::cos(a) < 0 && dice.next() < 0.7) {
            continue; // the back of the spiral hides behind the core
        }
        fillEllipse(cr, x, y, 1.5 + glow * 0.02, 1.5, rgb(236, 250, 255), fade * (1 - t * 0.5));
    }
    // Sparks flung out as it fades.
    int sparks = int((1 - fade) * 40);
    for (int i = 0; i < sparks; ++i) {
        double x = cx + dice.between(-0.5, 0.5) * w, y = dice.between(0, h * 0.9);
        fillEllipse(cr, x, y, 1.3, 1.3, dice.next() < 0.5 ? rgb(236, 250, 255) : rgb(200, 120, 255));
    }
    cairo_rectangle(cr, cx - core / 2, 0, core, h);
    cairo_set_source(cr, down);
    cairo_pattern_t* hot = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(hot, 0, 0.9, 0.98, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgba(hot, 0.8, 0.75, 0.92, 1.0, 0.9);
    cairo_pattern_add_color_stop_rgba(hot, 1, 0.7, 0.9, 1.0, 0);
    cairo_set_source(cr, hot);
    cairo_fill(cr);
    cairo_pattern_destroy(hot);
    cairo_pattern_destroy(down);
    // A star of light where it struck.
    double burst = std::min(glow * 0.5, w / 2 - 0.5);
    for (int i = 0; i < 8; ++i) {
        double a = pi * i / 4 + pi / 8, len = burst * (i % 2 ? 0.6 : 1.0);
        line(cr, cx, 3, cx + len * std::cos(a), 3 + len * 0.7 * std::sin(a), 1.6, rgb(226, 246, 255));
    }
    fillEllipse(cr, cx, 3, std::min(4.0, burst), 3, rgb(236, 250, 255), fade);
}

} // namespace

void drawGameEffects(Image& pool)
{
    // The pellet scratch area and its clean copy stay fully transparent.
    paint(pool, "blastScratch", [](cairo_t*) {});
    paint(pool, "blastClean", [](cairo_t*) {});

    for (const ShadowShape& s : shadows) {
        paint(pool, s.name, [&](cairo_t* cr) { shadow(cr, s.cx, s.rx, s.ry); });
    }

    paint(pool, "debrisARise", [](cairo_t* cr) { woolTuft(cr, 5, 6, 80, 1.0, 1.2, 5, 1); });
    paint(pool, "debrisATurn", [](cairo_t* cr) { woolTuft(cr, 6.5, 3, 0, 1.5, 0.62, 6, 2); });
    paint(pool, "debrisAFall", [](cairo_t* cr) { woolTuft(cr, 6, 5, 30, 1.2, 1.0, 5, 3); });
    paint(pool, "debrisBRise", [](cairo_t* cr) { woolTuft(cr, 5, 6, -70, 1.05, 1.15, 4, 4); });
    paint(pool, "debrisBTurn", [](cairo_t* cr) { woolTuft(cr, 7, 3.5, 5, 1.6, 0.7, 5, 5); });
    paint(pool, "debrisBFall", [](cairo_t* cr) { woolTuft(cr, 6, 5, -20, 1.2, 1.05, 6, 6); });

    uint32_t seed = 20;
    for (const CloudShape& c : clouds) {
        const Frame& f = frame(PoolId::Game, c.name);
        paint(pool, c.name, [&](cairo_t* cr) { cloud(cr, f.width(), f.height(), c.wisp, seed); });
        ++seed;
    }

    // Each fireball centred where the frame's offsets put the blast's centre.
    struct Blast {
        const char* name;
        Fireball ball;
    };
    const Blast blasts[] = {
        {"Explode1", {0, 34, 26, 17, 9, 0}},
        {"Explode2", {0, 56, 46, 32, 16, 6}},
        {"Explode3", {60, 62, 44, 24, 8, 10}},
        {"Explode4", {72, 26, 12, 0, 0, 8}},
    };
    for (const Blast& b : blasts) {
        const Frame& f = frame(PoolId::Game, b.name);
        paint(pool, b.name, [&](cairo_t* cr) { fireball(cr, -f.mirrorOffsetX, -f.offsetY, b.ball, 40); });
    }

    struct Column {
        const char* name;
        double core, glow, fade;
    };
    const Column columns[] = {
        {"Beam1", 5, 13, 1.0},
        {"Beam2", 6, 32, 0.9},
        {"Beam3", 3, 58, 0.6},
        {"Beam4", 0, 88, 0.35},
    };
    for (const Column& c : columns) {
        const Frame& f = frame(PoolId::Game, c.name);
        paint(
            pool, c.name, [&](cairo_t* cr) { beam(cr, f.width(), f.height(), c.core, c.glow, c.fade, 50); },
            Edge::Dither);
    }
}

} // namespace art
