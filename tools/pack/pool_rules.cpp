/*
 * Tests a decoded pool picture against the frame table and adds one problem line per broken rule,
 * or one per frame where a rule is judged frame by frame. A check scans pixels into an Offenders,
 * which keeps a count and the first hit, and the text helpers turn that into a message. Frame
 * edges are inclusive on all four sides, so widths and loops here use right + 1 and <=. The checks
 * that walk frames index the picture without a bounds test of their own, so they depend on the
 * size check having passed first.
 */
#include "rules.h"

#include "gfx/pixel_format.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace pack {
namespace {

constexpr uint32_t black = 0x000000, white = 0xFFFFFF;

// Colours that differ at 24 bits can meet here: 0,0,254 and 0,0,255 both become 0x001F. The checks
// compare in this form to catch pixels that look harmless in the PNG but change meaning on a
// 16-bit screen.
uint16_t at16Bits(uint32_t c)
{
    return wb::rgb565(int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255));
}

std::string colourText(uint32_t c)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u,%u,%u", c >> 16 & 255, c >> 8 & 255, c & 255);
    return text;
}

std::string rectText(const art::Frame& f)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%d,%d)-(%d,%d)", f.left, f.top, f.right, f.bottom);
    return text;
}

// The words passed in carry the verb too, so the sentence agrees with the number: "1 frame
// reaches", "3 frames reach".
std::string counted(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

bool inside(const art::Frame& f, int x, int y)
{
    return x >= f.left && x <= f.right && y >= f.top && y <= f.bottom;
}

// The first frame in table order wins if several cover the point. Null means that no frame covers
// it, and callers must handle that.
const art::Frame* frameAt(const art::PoolInfo& pool, int x, int y)
{
    for (const art::Frame& f : pool.frames) {
        if (inside(f, x, y))
            return &f;
    }
    return nullptr;
}

// Rows are stored without padding. The size_t cast comes before the multiplication so that the
// product is not computed in int. No bounds are tested, so x and y must lie inside the picture.
uint32_t pixel(const Picture& p, int x, int y)
{
    return p.pixels[size_t(y) * p.width + x];
}

// The pixels of a region that break a rule: how many, and the first.
struct Offenders {
    int count = 0;
    int x = 0, y = 0;
    uint32_t colour = 0;

    void note(int px, int py, uint32_t c)
    {
        // The count goes up on every call, but the place and colour are stored only while it was
        // still zero. As the callers scan row by row, that is the topmost hit, and the leftmost in
        // its row.
        if (count++ == 0) {
            x = px;
            y = py;
            colour = c;
        }
    }
    std::string first() const { return std::to_string(x) + "," + std::to_string(y) + ": " + colourText(colour); }
};

// The frame must lie within the picture, because its edges go straight into pixel().
Offenders inFrame(const Picture& p, const art::Frame& f, const std::function<bool(uint32_t)>& bad)
{
    Offenders o;
    for (int y = f.top; y <= f.bottom; ++y) {
        for (int x = f.left; x <= f.right; ++x) {
            if (bad(pixel(p, x, y)))
                o.note(x, y, pixel(p, x, y));
        }
    }
    return o;
}

// The frames must fit: the first one that does not, and how many.
bool checkSize(const art::PoolInfo& pool, const Picture& p, const std::string& where, Problems& problems)
{
    int needWidth = 0, needHeight = 0, outside = 0;
    const art::Frame* firstOutside = nullptr;
    for (const art::Frame& f : pool.frames) {
        needWidth = std::max(needWidth, f.right + 1);
        needHeight = std::max(needHeight, f.bottom + 1);
        // A frame whose right edge is 99 needs a width of 100: at width 99 the test 99 >= 99 puts
        // it outside. The needed size is the maximum over all frames, not just those that fail.
        if (f.right >= p.width || f.bottom >= p.height) {
            ++outside;
            firstOutside = firstOutside ? firstOutside : &f;
        }
    }
    if (!firstOutside)
        return true;
    report(problems, where, "pool size",
           std::to_string(p.width) + "x" + std::to_string(p.height) + " pixels, but the game's frames need at least " +
               std::to_string(needWidth) + "x" + std::to_string(needHeight) + " (" +
               counted(outside, "frame reaches", "frames reach") + " outside, the first " +
               std::string(firstOutside->name) + " " + rectText(*firstOutside) + ")");
    return false;
}

// Looks through every sheep frame rather than asking frameAt, so a point shared with another frame
// still counts as sheep.
bool isSheep(const art::PoolInfo& pool, int x, int y)
{
    return std::any_of(pool.frames.begin(), pool.frames.end(),
                       [&](const art::Frame& f) { return f.ink == art::Ink::Sheep && inside(f, x, y); });
}

std::string placeText(const art::PoolInfo& pool, const Offenders& o)
{
    const art::Frame* f = frameAt(pool, o.x, o.y);
    return "first at " + std::to_string(o.x) + "," + std::to_string(o.y) + " in " +
           (f ? std::string(f->name) : std::string("no frame")) + ": " + colourText(o.colour);
}

// Reports once per sheep frame, so one run shows every frame that needs repainting. The key blue
// is allowed because it is the transparent surround.
void checkSheepInks(const art::PoolInfo& pool, const Picture& p, const std::string& where, Problems& problems)
{
    for (const art::Frame& f : pool.frames) {
        if (f.ink != art::Ink::Sheep)
            continue;
        Offenders o = inFrame(p, f, [](uint32_t c) { return c != black && c != white && c != keyBlue; });
        if (o.count > 0)
            report(problems, where, "sheep colours",
                   std::string(f.name) + " " + rectText(f) + " holds " +
                       counted(o.count, "pixel that is", "pixels that are") +
                       " not pure black, pure white or the key blue (first at " + o.first() + ")");
    }
}

// The point weapons hit where the back buffer is pure black or white, at 32
// bits and at 16: only a sheep may be either.
void checkSheepOnlyBlackWhite(const art::PoolInfo& pool, const Picture& p, const std::string& where, Problems& problems)
{
    Offenders o;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // One test at 16 bits serves both depths, since pure black and white also land on
            // 0x0000 and 0xFFFF. Near misses are caught as well: 1,1,1 becomes 0x0000. The frame
            // search comes second, so it runs only for the few pixels that match.
            uint16_t c = at16Bits(pixel(p, x, y));
            if ((c == 0x0000 || c == 0xFFFF) && !isSheep(pool, x, y))
                o.note(x, y, pixel(p, x, y));
        }
    }
    if (o.count > 0)
        report(problems, where, "black and white are the sheep's",
               counted(o.count, "pixel outside the sheep frames is", "pixels outside the sheep frames are") +
                   " pure black or white at 16 bits (" + placeText(pool, o) + ")");
}

void checkKeyColour(const art::PoolInfo& pool, const Picture& p, const std::string& where, Problems& problems)
{
    uint16_t key = at16Bits(keyBlue);
    Offenders o;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            uint32_t c = pixel(p, x, y);
            // The exact key is excluded first, as it is meant to be transparent. What remains,
            // such as 0,0,254, would be opaque at 32 bits yet equal to the key at 16.
            if (c != keyBlue && at16Bits(c) == key)
                o.note(x, y, c);
        }
    }
    if (o.count > 0)
        report(problems, where, "transparent key",
               counted(o.count, "pixel turns", "pixels turn") +
                   " into the key blue at 16 bits without being 0,0,255 (" + placeText(pool, o) + ")");
}

// The shotgun marks the scratch area and copies the clean copy back over it.
void checkBlastArea(const art::PoolInfo& pool, const Picture& p, const std::string& where, Problems& problems)
{
    for (std::string_view name : {"blastScratch", "blastClean"}) {
        const art::Frame& f = art::frame(pool.id, name);
        Offenders o = inFrame(p, f, [](uint32_t c) { return c != keyBlue; });
        if (o.count > 0)
            report(problems, where, "blast scratch area",
                   std::string(name) + " " + rectText(f) + " must be all key blue (the shotgun draws there), found " +
                       counted(o.count, "other pixel", "other pixels") + " (first at " + o.first() + ")");
    }
}

} // namespace

void checkPool(const art::PoolInfo& pool, const Picture& picture, const std::string& where, Problems& problems)
{
    // This check comes before the size test because it stays within the picture's own width and
    // height, so a picture of the wrong size still gets its colours reported.
    checkKeyColour(pool, picture, where, problems);
    if (!checkSize(pool, picture, where, problems))
        return;
    // The sheep and blast rules concern frames of the Game pool; other pools are done once the
    // size fits.
    if (pool.id != art::PoolId::Game)
        return;
    checkSheepInks(pool, picture, where, problems);
    checkSheepOnlyBlackWhite(pool, picture, where, problems);
    checkBlastArea(pool, picture, where, problems);
}

} // namespace pack
