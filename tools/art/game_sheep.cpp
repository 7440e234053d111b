// Every pose of the game's sheep, one function a frame.
#include "frames.h"
#include "pictures.h"
#include "sheep.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace art {
namespace {

// In the walk, run, fidget and leap-top frames the head reaches this much
// further forward than in the standing frames.
constexpr double reach = 15;

// The base that most upright frames start from. Each caller changes its own copy. The four small
// offsets differ in sign, so the near and far leg of a pair do not hide each other exactly; fields
// not set here keep SheepPose's defaults.
SheepPose standing()
{
    SheepPose p;
    p.nearHind = {-4, 0};
    p.farHind = {3, 0};
    p.nearFront = {3, 0};
    p.farFront = {-3, 0};
    return p;
}

// Four frames of a gait: diagonal legs move together, the body dips when the
// legs are spread so the standing hooves stay on the ground.
SheepPose walking(int step)
{
    // A hoof swings 24 to either side and is raised 45 at the height of its return.
    constexpr double amplitude = 24, lift = 45;
    SheepPose p;
    // The cosine carries the hoof along the ground and the sine lifts it, with max() holding it at
    // zero for the half cycle in which it bears weight. Phases 0, pi/2, pi and 3pi/2 give {24, 0},
    // {0, 0}, {-24, 0} and {0, 45}.
    auto leg = [&](double phase) { return Leg{amplitude * std::cos(phase), lift * std::max(0.0, -std::sin(phase))}; };
    double phase = step * pi / 2;
    p.nearHind = leg(phase);
    p.farFront = leg(phase);
    // Half a cycle behind the other diagonal, so one pair bears weight while the other swings: at
    // step 1 nearHind is at {0, 0} and farHind at {0, 45}.
    p.farHind = leg(phase + pi);
    p.nearFront = leg(phase + pi);
    // On even steps the cosine is 1 or -1, so the legs are at their widest and the body sinks by
    // 2.2. On odd steps they pass each other and the body is back at 0.
    p.bodyY = (step % 2 == 0) ? 2.2 : 0.0;
    p.headX = reach;
    p.headY = 5 + ((step % 2 == 0) ? 1 : 0);
    p.headTilt = 8;
    p.tailWag = (step % 2) ? 15 : 0;
    return p;
}

// In whole pixels relative to the drawing's own origin, so left and top may be negative.
struct Box {
    int left, top, width, height;
};

// Where a drawing puts its ink, measured on a scratch surface in which the
// drawing's origin sits at (margin, margin).
Box inkBox(const std::function<void(cairo_t*)>& draw)
{
    // Covers drawing coordinates from -100 to 219 both ways; ink beyond that is cut off and not
    // measured.
    constexpr int scratch = 320, margin = 100;
    // An A8 surface holds coverage alone, one byte a pixel, so the test below does not depend on
    // the colours drawn.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, scratch, scratch);
    cairo_t* m = cairo_create(s);
    cairo_translate(m, margin, margin);
    draw(m);
    cairo_destroy(m);
    // Cairo may hold back drawing until it is flushed, so this must come before the bytes are
    // read.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Start values outside the surface on the wrong side, so the first inked pixel sets all four.
    // With no ink they would stay and give a width of -320, so the drawing must leave some.
    int x0 = scratch, y0 = scratch, x1 = -1, y1 = -1;
    for (int y = 0; y < scratch; ++y) {
        for (int x = 0; x < scratch; ++x) {
            // Half coverage counts as ink, the same limit paintFrame uses when it does not dither.
            if (data[y * stride + x] >= 128) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    cairo_surface_destroy(s);
    // Both ends are inclusive, hence the + 1: ink in columns 110 to 149 gives left 10 and width
    // 40.
    return {x0 - margin, y0 - margin, x1 - x0 + 1, y1 - y0 + 1};
}

// The posed sheep turned by `turn` degrees about its middle and moved so its
// drawn box meets the frame at the given sides (-1 left/top, 0 centre,
// 1 right/bottom), shrunk by `scale` where the frame is short of the sheep's length.
void fitted(cairo_t* cr, const Frame& f, const SheepPose& pose, double turn, bool flipped, int alignX, int alignY,
            double scale = 1.0)
{
    // Used for the measuring and again for the real drawing, so both go through the same
    // transform.
    auto posed = [&](cairo_t* c) {
        // Cairo applies these to a point in reverse order: (56, 40) goes to the origin, then comes
        // the scaling or top-to-bottom flip, then the turn, then the way back. That point
        // therefore stays put.
        cairo_translate(c, 56, 40);
        cairo_rotate(c, radians(turn));
        cairo_scale(c, scale, flipped ? -scale : scale);
        cairo_translate(c, -56, -40);
        drawSheep(c, pose);
    };
    Box box = inkBox(posed);
    // A box 81 wide in a frame 100 wide moves to 0, 9 or 19 for left, centre or right.
    double dx = alignX < 0 ? 0 : alignX > 0 ? f.width() - box.width : (f.width() - box.width) / 2;
    double dy = alignY < 0 ? 0 : alignY > 0 ? f.height() - box.height : (f.height() - box.height) / 2;
    // Subtracting the box's corner puts the ink, not the drawing's origin, at the chosen place. A
    // whole-pixel shift keeps the edge coverage as it was measured.
    cairo_translate(cr, std::floor(dx) - box.left, std::floor(dy) - box.top);
    posed(cr);
}

// The painter is a plain function pointer, so the lambdas in the table cannot capture; whatever
// depends on the frame has to come through the Frame argument.
struct SheepFrame {
    const char* name;
    void (*draw)(cairo_t*, const Frame&);
};

// Poses that keep their natural place call drawSheep directly; turned, flipped or shrunk ones go
// through fitted. Frames are found by name, so the order of the entries carries no meaning.
const SheepFrame sheepFrames[] = {
    {"frStand", [](cairo_t* cr, const Frame&) { drawSheep(cr, standing()); }},
    {"frCycleA",
     [](cairo_t* cr, const Frame&) {
         // Halfway to frCycleB: ears, tail and head have about half the values they reach there,
         // so a change to one frame calls for a look at the other.
         SheepPose p = standing();
         p.eye = Eye::Narrow;
         p.earDroop = -14;
         p.tailWag = 25;
         p.headTilt = -3;
         drawSheep(cr, p);
     }},
    {"frCycleB",
     [](cairo_t* cr, const Frame&) {
         SheepPose p = standing();
         p.eye = Eye::Closed;
         p.earDroop = -26;
         p.tailWag = 50;
         p.headTilt = -6;
         drawSheep(cr, p);
     }},
    {"frWalkA", [](cairo_t* cr, const Frame&) { drawSheep(cr, walking(0)); }},
    {"frWalkB", [](cairo_t* cr, const Frame&) { drawSheep(cr, walking(1)); }},
    {"frWalkC", [](cairo_t* cr, const Frame&) { drawSheep(cr, walking(2)); }},
    {"frWalkD", [](cairo_t* cr, const Frame&) { drawSheep(cr, walking(3)); }},
    {"frBleat",
     [](cairo_t* cr, const Frame&) {
         SheepPose p = standing();
         p.headTilt = -16;
         p.headY = 1;
         p.mouthOpen = true;
         p.eye = Eye::Closed;
         p.earDroop = 18;
         p.tailWag = 30;
         drawSheep(cr, p);
     }},
    {"frFidgetA",
     [](cairo_t* cr, const Frame&) {
         SheepPose p = standing();
         p.headX = reach;
         p.headY = 6;
         p.headTilt = 14;
         // A front hoof raised to 80, against 45 at the top of a walking step. frFidgetB sets it
         // down further forward at {28, 0}.
         p.nearFront = {38, 80};
         p.lookY = 1;
         drawSheep(cr, p);
     }},
    {"frFidgetB",
     [](cairo_t* cr, const Frame&) {
         SheepPose p = standing();
         p.headX = reach;
         p.headY = 7;
         p.headTilt = 20;
         p.nearFront = {28, 0};
         p.bodyY = 0.8;
         p.eye = Eye::Narrow;
         p.tailWag = 35;
         drawSheep(cr, p);
     }},
    {"frLoopA",
     [](cairo_t* cr, const Frame& f) {
         SheepPose p = standing();
         p.nearFront = {30, 75};
         p.farFront = {22, 60};
         p.headTilt = -8;
         p.earDroop = -20;
         p.eye = Eye::Wide;
         // A negative turn is anticlockwise on screen. The ink is measured after turning, so its
         // lowest row still meets the bottom of the frame.
         fitted(cr, f, p, -5, false, -1, 1, 0.95);
     }},
    {"frLoopB",
     [](cairo_t* cr, const Frame&) {
         SheepPose p = standing();
         // Only the near legs move; the far ones keep their places from standing().
         p.nearHind = {8, 20};
         p.nearFront = {-8, -20};
         p.bodyY = 1;
         p.tailWag = 40;
         p.lookX = 0.6;
         drawSheep(cr, p);
     }},
    {"frLoopC",
     [](cairo_t* cr, const Frame& f) {
         SheepPose p = standing();
         p.nearHind = {-32, -10};
         p.farHind = {-22, -5};
         p.headTilt = 10;
         p.tailWag = 60;
         p.eye = Eye::Narrow;
         fitted(cr, f, p, 5, false, -1, 1, 0.97);
     }},
    {"frLeapUp",
     [](cairo_t* cr, const Frame& f) {
         // Starts from a bare pose because all four legs are set here.
         SheepPose p;
         p.nearHind = {-28, -5};
         p.farHind = {-18, -10};
         p.nearFront = {70, 110};
         p.farFront = {60, 100};
         p.headTilt = 18;
         p.headX = 2;
         p.earDroop = 25;
         p.tailWag = 20;
         fitted(cr, f, p, -38, false, -1, 1);
     }},
    {"frLeapTop",
     [](cairo_t* cr, const Frame&) {
         SheepPose p;
         // The leap's only frame without a turn: hind and front legs stretch opposite ways, and
         // bodyY takes the opposite sign to the dip in walking().
         p.nearHind = {-62, -10};
         p.farHind = {-52, -15};
         p.nearFront = {62, 20};
         p.farFront = {52, 30};
         p.headX = reach;
         p.headY = 1;
         p.bodyY = -3;
         p.earDroop = 30;
         p.tailWag = 35;
         p.eye = Eye::Wide;
         drawSheep(cr, p);
     }},
    {"frLeapDown",
     [](cairo_t* cr, const Frame& f) {
         SheepPose p;
         p.nearHind = {-40, -30};
         p.farHind = {-30, -40};
         p.nearFront = {30, 0};
         p.farFront = {18, 0};
         p.headTilt = -15;
         p.earDroop = -25;
         p.eye = Eye::Wide;
         fitted(cr, f, p, 30, false, -1, 1);
     }},
    {"frTumbleA",
     [](cairo_t* cr, const Frame& f) {
         SheepPose p;
         p.nearHind = {70, 50};
         p.farHind = {-40, -30};
         p.nearFront = {110, 40};
         p.farFront = {-60, 50};
         p.headTilt = -25;
         p.eye = Eye::Wide;
         p.mouthOpen = true;
         p.earDroop = -40;
         fitted(cr, f, p, 90, false, 0, 0, 0.9);
     }},
    {"frTumbleB",
     [](cairo_t* cr, const Frame& f) {
         SheepPose p;
         p.nearHind = {-35, 40};
         p.farHind = {20, -30};
         p.nearFront = {40, -45};
         p.farFront = {-15, 55};
         p.headTilt = 15;
         p.eye = Eye::Dizzy;
         p.mouthOpen = true;
         p.earDroop = 40;
         // A flip without a turn mirrors top to bottom, so the head stays on its side of the
         // frame; a turn of 180 would swap the ends.
         fitted(cr, f, p, 0, true, 0, 0);
     }},
    {"frTumbleC",
     [](cairo_t* cr, const Frame& f) {
         SheepPose p;
         p.nearHind = {60, 90};
         p.farHind = {-50, 20};
         p.nearFront = {-30, -60};
         p.farFront = {85, 10};
         p.headTilt = 30;
         p.eye = Eye::Wide;
         p.mouthOpen = true;
         p.earDroop = -35;
         p.tailWag = 60;
         fitted(cr, f, p, 140, false, 0, 0);
     }},
    {"frDrop",
     [](cairo_t* cr, const Frame& f) {
         SheepPose p;
         // Legs dangle from the belly side, kicking at the air.
         p.nearHind = {-72, -15};
         p.farHind = {-58, -25};
         p.nearFront = {-48, 20};
         p.farFront = {-30, 30};
         p.headTilt = 20;
         p.eye = Eye::Wide;
         p.mouthOpen = true;
         p.earDroop = 60;
         // A quarter turn stands the sheep's length upright, so the frame's height has to hold it,
         // hence 0.88.
         fitted(cr, f, p, -90, false, 0, 1, 0.88);
     }},
    {"frPeekA",
     [](cairo_t* cr, const Frame&) {
         // Its first column is shared with the tumble frame beside it: keep it clear.
         cairo_rectangle(cr, 1, 0, 40, 36);
         // Set before the shift, so the clip stays in frame coordinates: columns 1 to 40 and rows
         // 0 to 35 can take ink.
         cairo_clip(cr);
         cairo_translate(cr, 1, 0);
         drawPeek(cr, {0.28, 0, Eye::Open, 1.0, false});
     }},
    {"frPeekB",
     [](cairo_t* cr, const Frame&) {
         // The first value climbs 0.28, 0.62, 1.0 from frPeekA to frPeekLook and stays at 1.0 in
         // the frames after it.
         drawPeek(cr, {0.62, 0, Eye::Open, 1.0, false});
     }},
    {"frPeekLook",
     [](cairo_t* cr, const Frame&) {
         drawPeek(cr, {1.0, 0, Eye::Open, 1.1, false});
     }},
    {"frPeekTwitchA",
     [](cairo_t* cr, const Frame&) {
         drawPeek(cr, {1.0, 28, Eye::Open, 0.6, false});
     }},
    {"frPeekTwitchB",
     [](cairo_t* cr, const Frame&) {
         drawPeek(cr, {1.0, 55, Eye::Closed, 0.0, false});
     }},
    {"frPeekBleat",
     [](cairo_t* cr, const Frame&) {
         drawPeek(cr, {1.0, 10, Eye::Closed, 0.5, true});
     }},
};

} // namespace

void drawSheepFrames(Image& pool)
{
    for (const SheepFrame& s : sheepFrames) {
        const Frame& f = frame(PoolId::Game, s.name);
        // The captured references are enough, because paintFrame runs the painter before it
        // returns.
        paintFrame(pool, PoolId::Game, f, [&](cairo_t* cr) { s.draw(cr, f); });
    }
}

} // namespace art
