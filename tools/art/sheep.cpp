/*
 * Turns a pose into cairo drawing, either as the whole sheep or as a head peeking over leaves. The
 * whole sheep is layered from back to front: far legs, near legs, fleece, then head, each covering
 * part of what came before. The pose supplies angles and offsets, the style supplies colours and
 * outline, and the rest of the shape is fixed numbers in sheep space. The peeking head is drawn
 * separately, in black and white with its own measures, so a change to the full head does not
 * reach it.
 */
#include "sheep.h"

#include <cmath>
#include <initializer_list>

namespace art {

// The shade colour has no effect here: drawWool reads it only for a shaded style, and this one
// fills the fleece flat.
const SheepStyle gameSheep{rgb(255, 255, 255), rgb(255, 255, 255), rgb(0, 0, 0), rgb(255, 255, 255), 2.0, false};

namespace {

// Places the ring of puffs, the oval inside it and the shading. Curls, tail, neck and hips have
// coordinates of their own and do not follow a change here.
constexpr double bodyCx = 45, bodyCy = 31;
constexpr double neckX = 82, neckY = 25; // the head turns about this point

struct Point {
    double x, y;
};

// Since y grows downwards, 0 degrees is straight down, positive angles lean towards +x, where the
// sheep faces, and -90 points to the rear: from (10, 24) with length 3 it gives (7, 24).
Point polar(Point from, double length, double degreesFromDown)
{
    double a = radians(degreesFromDown);
    return {from.x + length * std::sin(a), from.y + length * std::cos(a)};
}

// The knee angle is taken off the swing, so it bends the shin backwards: a swing of 20 with a knee
// of 30 sets the shin at -10, and the hoof lands behind the knee.
void drawLeg(cairo_t* cr, Point hip, const Leg& leg, double thigh, double shin, double width, Colour ink)
{
    Point knee = polar(hip, thigh, leg.swing);
    Point hoof = polar(knee, shin, leg.swing - leg.knee);
    setColour(cr, ink);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, hip.x, hip.y);
    cairo_line_to(cr, knee.x, knee.y);
    cairo_line_to(cr, hoof.x, hoof.y);
    cairo_stroke(cr);
    // The hoof: a little wider than the leg, so the foot reads at a glance.
    Point heel = polar(knee, shin - 3, leg.swing - leg.knee);
    line(cr, heel.x, heel.y, hoof.x, hoof.y, width + 1.6, ink);
}

// The wool: a ring of puffs around an oval, outlined and then filled, so the
// outline shows only outside and between neighbouring puffs.
void woolPath(cairo_t* cr, const SheepPose& pose)
{
    constexpr int puffs = 18;
    // The sine makes the puffs uneven, with radii between 5.8 and 7.4. Each starts a new sub-path,
    // or cairo would join it to the last one by a straight line that the outline would show.
    for (int i = 0; i < puffs; ++i) {
        double a = 2 * pi * i / puffs;
        double r = 6.6 + 0.8 * std::sin(3.0 * a + 1.0);
        cairo_new_sub_path(cr);
        cairo_arc(cr, bodyCx + 33 * std::cos(a), bodyCy + 14.5 * std::sin(a), r, 0, 2 * pi);
    }
    // Fills the middle, which the ring of puffs leaves open.
    ellipsePath(cr, bodyCx, bodyCy, 34, 15.5);
    // The tail: a small puff at the rear, raised when wagging.
    Point tail = polar({10, 24}, 3, -90 - pose.tailWag);
    cairo_new_sub_path(cr);
    cairo_arc(cr, tail.x, tail.y - 2, 5.2, 0, 2 * pi);
    // The neck stretches as the head reaches forward, its puffs far enough
    // apart to keep the fleece's scalloped edge.
    int steps = int(std::hypot(pose.headX, pose.headY) / 6.5) + 1;
    // Steps grow with the reach, so neighbours stay less than 5.2 apart along it: a reach of 20
    // gives 4 steps, 5 puffs and a spacing of 4. Odd puffs are larger and sit lower, which makes
    // the scallops.
    for (int i = 0; i <= steps; ++i) {
        double t = double(i) / steps;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 77 + pose.headX * t * 0.8, 24 + pose.headY * t * 0.8 + 1.5 * (i % 2), 7.6 + 1.2 * (i % 2), 0,
                  2 * pi);
    }
}

void drawWool(cairo_t* cr, const SheepPose& pose, const SheepStyle& style)
{
    cairo_new_path(cr);
    woolPath(cr, pose);
    setColour(cr, style.ink);
    cairo_set_line_width(cr, 2 * style.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    if (style.shaded) {
        // The inner circle lies up and to the left of the body's centre, so the light seems to
        // come from there.
        cairo_pattern_t* shade = cairo_pattern_create_radial(bodyCx - 14, bodyCy - 10, 4, bodyCx, bodyCy, 48);
        cairo_pattern_add_color_stop_rgb(shade, 0, style.wool.r, style.wool.g, style.wool.b);
        cairo_pattern_add_color_stop_rgb(shade, 1, style.woolShade.r, style.woolShade.g, style.woolShade.b);
        cairo_set_source(cr, shade);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
    } else {
        setColour(cr, style.wool);
        cairo_fill(cr);
    }
    // A few curls give the fleece its texture.
    static const Point curls[] = {{26, 26}, {44, 21}, {58, 33}, {38, 37}, {66, 22}, {17, 36}};
    // Soft grey curls on the shaded fleece, crisp ink on the game's.
    setColour(cr, style.shaded ? rgb(120, 126, 146) : style.ink);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const Point& c : curls) {
        cairo_new_sub_path(cr);
        // An end angle below the start gets a full turn added, so this runs from 200 to 380
        // degrees, an arch over the top.
        cairo_arc(cr, c.x, c.y, 3.2, radians(200), radians(20));
    }
    cairo_stroke(cr);
}

void drawEye(cairo_t* cr, double x, double y, const SheepPose& pose, const SheepStyle& style)
{
    switch (pose.eye) {
    case Eye::Open:
        fillEllipse(cr, x, y, 4.0, 4.6, style.eyeWhite);
        fillEllipse(cr, x + 1.3 + pose.lookX, y + 0.6 + pose.lookY, 2.1, 2.5, style.ink);
        if (style.shaded) {
            fillEllipse(cr, x + 0.6 + pose.lookX, y - 0.4 + pose.lookY, 0.7, 0.7, style.eyeWhite);
        }
        break;
    case Eye::Wide:
        fillEllipse(cr, x, y - 0.5, 4.6, 5.2, style.eyeWhite);
        fillEllipse(cr, x + 0.6 + pose.lookX, y + pose.lookY, 1.5, 1.7, style.ink);
        break;
    case Eye::Narrow:
        cairo_save(cr);
        // The clip cuts the eye off just above its middle, like a lowered lid. It has to be undone
        // by the restore, or the rest of the head would be cut too. Here lookY is not used.
        cairo_rectangle(cr, x - 5, y - 0.5, 10, 6);
        cairo_clip(cr);
        fillEllipse(cr, x, y, 3.6, 3.6, style.eyeWhite);
        fillEllipse(cr, x + 1.0 + pose.lookX, y + 0.8, 1.6, 1.8, style.ink);
        cairo_restore(cr);
        break;
    case Eye::Closed:
        cairo_new_path(cr);
        // Angles from 20 to 160 pass through 90, which is down, so the closed lid sags. It is
        // drawn in the eye's white because the face behind is ink.
        cairo_arc(cr, x, y - 2, 3.8, radians(20), radians(160));
        setColour(cr, style.eyeWhite);
        cairo_set_line_width(cr, 1.9);
        cairo_stroke(cr);
        break;
    case Eye::Dizzy:
        line(cr, x - 2.8, y - 2.8, x + 2.8, y + 2.8, 1.8, style.eyeWhite);
        line(cr, x - 2.8, y + 2.8, x + 2.8, y - 2.8, 1.8, style.eyeWhite);
        break;
    }
}

void drawHead(cairo_t* cr, const SheepPose& pose, const SheepStyle& style)
{
    cairo_save(cr);
    cairo_translate(cr, pose.headX, pose.headY);
    // Cairo applies these to a point in reverse order: neck to the origin, turn, neck back, then
    // the head's offset. The neck point is therefore not moved by the tilt, and a positive angle
    // turns the nose down.
    cairo_translate(cr, neckX, neckY);
    cairo_rotate(cr, radians(pose.headTilt));
    cairo_translate(cr, -neckX, -neckY);

    // Far ear pokes up behind the head.
    fillEllipse(cr, 91, 9, 6.8, 3.0, style.ink, -70 + pose.earDroop * 0.5);
    // The face: a long black oval, nose down and forward.
    fillEllipse(cr, 95, 23, 10.8, 14.2, style.ink, -30);
    if (style.shaded) {
        cairo_pattern_t* shine = cairo_pattern_create_radial(92, 16, 1, 93, 19, 10);
        cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.22);
        cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
        // The same oval as the face keeps the shine within it; the gradient fades to nothing
        // before it could show an edge.
        ellipsePath(cr, 95, 23, 10.8, 14.2, -30);
        cairo_set_source(cr, shine);
        cairo_fill(cr);
        cairo_pattern_destroy(shine);
    }
    // Near ear sticks out backwards from the top of the head.
    fillEllipse(cr, 82, 16, 8.5, 3.4, style.ink, 12 + pose.earDroop);
    // The woolly top-knot.
    static const Point knot[] = {{86, 12}, {90, 8.5}, {94.5, 8.5}, {98, 11.5}};
    for (const Point& p : knot) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, p.x, p.y, 3.6, 0, 2 * pi);
    }
    setColour(cr, style.ink);
    // Doubled as for the fleece, with the outline a fifth thinner.
    cairo_set_line_width(cr, 2 * style.outline * 0.8);
    cairo_stroke_preserve(cr);
    setColour(cr, style.wool);
    cairo_fill(cr);

    drawEye(cr, 98.5, 20, pose, style);
    if (pose.mouthOpen) {
        fillEllipse(cr, 101, 32.5, 3.6, 4.6, style.eyeWhite, -25);
        fillEllipse(cr, 101.3, 34, 1.8, 2.3, style.ink, -25);
    } else {
        cairo_new_path(cr);
        cairo_arc(cr, 99.5, 30, 3.2, radians(30), radians(110));
        setColour(cr, style.eyeWhite);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

} // namespace

void drawSheep(cairo_t* cr, const SheepPose& pose, const SheepStyle& style)
{
    cairo_save(cr);
    cairo_translate(cr, pose.bodyX, pose.bodyY);
    // Far legs a little shorter and higher: they stand further back.
    drawLeg(cr, {29, 45}, pose.farHind, 11, 10.5, 5.0, style.ink);
    drawLeg(cr, {69, 45}, pose.farFront, 11, 10.5, 5.0, style.ink);
    drawLeg(cr, {21, 48}, pose.nearHind, 12, 12, 5.8, style.ink);
    drawLeg(cr, {61, 48}, pose.nearFront, 12, 12, 5.8, style.ink);
    // The fleece comes after all four legs so that it overlaps their tops, and before the head so
    // that the face lies over the neck puffs.
    drawWool(cr, pose, style);
    drawHead(cr, pose, style);
    cairo_restore(cr);
}

void drawPeek(cairo_t* cr, const PeekPose& pose)
{
    // A rise of 1 puts the head's top at 2, 0.5 at 13 and 0 at 24, down among the leaves.
    double cx = 20, top = 2 + (1 - pose.rise) * 22;
    // Leaves in front: the head shows only above their upper edge.
    auto leaves = [&] {
        static const double leaf[][3] = {{5, 32, -45}, {12.5, 30.5, -14}, {20, 30, 4},     {27.5, 30.5, 16},
                                         {35, 32, 45}, {8.5, 32.5, -78},  {31.5, 32.5, 78}};
        for (const auto& l : leaf) {
            ellipsePath(cr, l[0], l[1], 4.1, 5.6, l[2]);
        }
    };
    cairo_save(cr);
    cairo_rectangle(cr, -10, -10, 60, 60);
    leaves();
    // Under the even-odd rule a point within both the rectangle and one leaf counts twice and is
    // left out of the clip, so the head is hidden there. Winding is set again because the knot's
    // puffs overlap and must fill solid.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Colour ink = rgb(0, 0, 0), white = rgb(255, 255, 255);
    // Ears stick out sideways; a twitch flicks the near one up.
    fillEllipse(cr, cx - 11.5, top + 10, 7, 3.2, ink, 16);
    fillEllipse(cr, cx + 11.5, top + 10, 7, 3.2, ink, -16 - pose.earTwitch);
    fillEllipse(cr, cx, top + 14, 9.5, 11.5, ink);
    static const double knot[][2] = {{-5.5, 3}, {0, 1.8}, {5.5, 3}};
    for (const auto& k : knot) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + k[0], top + k[1], 3.6, 0, 2 * pi);
    }
    setColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    setColour(cr, white);
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        double ex = cx + side * 4.2, ey = top + 12.2;
        // Only Closed has a look of its own here; the other eye values share the open eye.
        if (pose.eye == Eye::Closed) {
            cairo_new_path(cr);
            cairo_arc(cr, ex, ey - 1, 2.6, radians(20), radians(160));
            setColour(cr, white);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        } else {
            fillEllipse(cr, ex, ey, 3.0, 3.3, white);
            fillEllipse(cr, ex + pose.lookX, ey + 0.6, 1.6, 1.9, ink);
        }
    }
    if (pose.mouthOpen) {
        fillEllipse(cr, cx + pose.lookX * 0.5, top + 20, 3.2, 3.2, white);
        fillEllipse(cr, cx + pose.lookX * 0.5, top + 20.8, 1.6, 1.6, ink);
    }
    // Lifts the clip first, as it would cut away the inner half of the leaves' outlines.
    cairo_restore(cr);
    // The leaves' outlines; the tree or bush behind shows through them.
    cairo_new_path(cr);
    leaves();
    setColour(cr, rgb(0, 0, 0));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

} // namespace art
