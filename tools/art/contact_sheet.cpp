/*
 * Writes two PNG pictures for looking over the drawn art. One is a labelled sheet of chosen
 * frames: a first pass picks frames, draws their pools and lays out cells, and a second paints the
 * cells once the sheet's height is known. The other composes frames of the game pool into a
 * pasture scene in plain pixels and turns to cairo at the end to save it. Both report failure
 * through their result.
 */
#include "contact_sheet.h"

#include "frames.h"
#include "image.h"
#include "pictures.h"

#include <cairo.h>

#include <algorithm>
#include <map>
#include <string>

namespace art {
namespace {

// A prefix of the frame's name, or the name of its pool.
bool wanted(std::string_view pool, std::string_view name, const std::vector<std::string>& prefixes)
{
    // No prefixes selects every frame. A prefix longer than the name can't match, since substr
    // then yields just the whole name.
    if (prefixes.empty()) {
        return true;
    }
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& p) { return p == pool || name.substr(0, p.size()) == p; });
}

// Where the frame lies in its pool, as an art pack's painter needs it.
std::string placeOf(const Frame& f)
{
    return std::to_string(f.left) + "," + std::to_string(f.top) + "  " + std::to_string(f.width()) + "x" +
           std::to_string(f.height());
}

// Borrows its pool and frame, so the map of drawn pools must outlive the cells; map entries stay
// put when later pools are added. The position is the top left of the label, with the picture
// below it.
struct Cell {
    const Image* pool;
    const Frame* frame;
    double x, y;
};

} // namespace

bool writeContactSheet(const std::string& path, const std::vector<std::string>& prefixes, int scale)
{
    std::map<PoolId, Image> drawn;
    std::vector<Cell> cells;
    constexpr double sheetWidth = 1400, gap = 10, label = 30;
    double x = gap, y = gap, rowHeight = 0;
    for (const PoolInfo& info : pools()) {
        for (const Frame& f : info.frames) {
            if (!wanted(info.name, f.name, prefixes)) {
                continue;
            }
            // A pool is drawn when its first wanted frame turns up, then shared by its other
            // frames.
            if (!drawn.contains(info.id)) {
                drawn.emplace(info.id, drawPool(info.id));
            }
            // At least 110 wide to leave room for the text: a 20-pixel frame at scale 2 takes 110,
            // not 40.
            double w = std::max(f.width() * scale, 110), h = f.height() * scale + label;
            // Cells 110 wide start at 10, 130 and so on; the twelfth would end at 1440, so it
            // wraps. A cell too wide for the sheet stays at the row's start instead of leaving an
            // empty row above it.
            if (x + w > sheetWidth && x > gap) {
                x = gap;
                y += rowHeight + gap;
                rowHeight = 0;
            }
            cells.push_back({&drawn.at(info.id), &f, x, y});
            x += w + gap;
            rowHeight = std::max(rowHeight, h);
        }
    }
    // The last row's height isn't in y yet. With no cells this still gives a sheet 20 high.
    double height = y + rowHeight + gap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(sheetWidth), int(height));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_paint(cr);
    for (const Cell& c : cells) {
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 12);
        cairo_set_source_rgb(cr, 1, 1, 0.7);
        cairo_move_to(cr, c.x, c.y + 12);
        cairo_show_text(cr, std::string(c.frame->name).c_str());
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        cairo_set_source_rgb(cr, 0.75, 0.8, 0.85);
        cairo_move_to(cr, c.x, c.y + 25);
        cairo_show_text(cr, placeOf(*c.frame).c_str());
        cairo_surface_t* picture =
            checkeredCopy(*c.pool, c.frame->left, c.frame->top, c.frame->width(), c.frame->height(), scale);
        cairo_set_source_surface(cr, picture, c.x, c.y + label);
        cairo_paint(cr);
        // The context holds its own reference to the source, so ours can go now.
        cairo_surface_destroy(picture);
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

namespace {

// Blits a frame the way the game's sprites do: top-left at (x + mirror
// offset when mirrored, y + offsetY), blue left out.
void blit(Image& screen, const Image& pool, const Frame& f, int x, int y, bool mirrored)
{
    int left = x + (mirrored ? f.mirrorOffsetX : 0), top = y + f.offsetY;
    for (int fy = 0; fy < f.height(); ++fy) {
        for (int fx = 0; fx < f.width(); ++fx) {
            // The right edge is inclusive: a mirrored frame spanning 10 to 19 reads 19 first and
            // 10 last.
            int sx = mirrored ? f.right - fx : f.left + fx;
            Rgb c = pool.at(sx, f.top + fy);
            int dx = left + fx, dy = top + fy;
            if (c == transparentBlue || dx < 0 || dy < 0 || dx >= screen.width() || dy >= screen.height()) {
                continue;
            }
            screen.at(dx, dy) = c;
        }
    }
}

} // namespace

bool writePasturePreview(const std::string& path)
{
    Image pool = drawPool(PoolId::Game);
    Image screen(640, 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            screen.at(x, y) = y < 250 ? Rgb{0, 156, 247} : Rgb{0, 132, 0};
        }
    }
    auto put = [&](const char* name, int x, int y, bool mirrored = false) {
        blit(screen, pool, frame(PoolId::Game, name), x, y, mirrored);
    };
    // Order is depth, later frames covering earlier ones: shadows come before sheep, and scenery
    // goes between the rows of sheep. The leaping sheep stands 40 above its shadow.
    put("cloud0", 420, 30);
    put("cloud1", 120, 70);
    put("cloud3", 300, 20);
    put("cloud4", 20, 140);
    put("cloud2", 560, 120);
    put("cloud5", 250, 150);
    put("shadowStand", 80, 160);
    put("shadowWalkB", 330, 160, true);
    put("shadowWalkA", 200, 240);
    put("shadowStand", 430, 240, true);
    put("shadowWalkC", 120, 330);
    put("shadowLeapTop", 380, 330);
    put("frStand", 80, 160);
    put("frWalkB", 330, 160, true);
    put("farScenery", 0, 0);
    put("frWalkA", 200, 240);
    put("frBleat", 430, 240, true);
    put("nearScenery", 0, 0);
    put("frWalkC", 120, 330);
    put("frLeapTop", 380, 290);
    put("frPeekLook", 470, 20);
    put("frPeekBleat", 20, 240, true);
    put("debrisARise", 300, 300);
    put("debrisBFall", 320, 290);
    put("Explode2", 580, 400, true);
    put("Beam2", 60, 330, true);
    cairo_surface_t* picture = checkeredCopy(screen, 0, 0, 640, 480, 1);
    bool ok = cairo_surface_write_to_png(picture, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(picture);
    return ok;
}

} // namespace art
