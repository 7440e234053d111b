// Keyed blits copy the opaque runs they found in their source: every way the
// source's pixels or key can change must show in the next keyed blit.
#include "surfaces.h"

#include "gfx/controls.h"

#include <windows.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using gfxtest::fill;
using gfxtest::pixelAt;
using gfxtest::setPixelAt;

// The eight extra columns leave four of background on each side of a whole source placed at x 4.
constexpr int width = 40, height = 6, destWidth = width + 8;
// The two keys are neighbours, so that one range can span both, and all three values fit in 8
// bits.
constexpr uint32_t keyColor = 0x40, otherKey = 0x41, background = 0x33;

// For 32 bits the mask leaves the top byte clear, so stored values compare directly with the keys.
uint32_t colorMask(int bits)
{
    return bits == 8 ? 0xFF : bits == 16 ? 0xFFFF : 0xFFFFFF;
}

// Long and short runs of key colour and of opaque pixels, the same each run.
void paintPicture(LPDIRECTDRAWSURFACE surface, int bits, uint32_t seed)
{
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    // The same seed gives the same picture, with unsigned overflow simply wrapping. The shift
    // drops the low bits, which repeat soonest in such a generator.
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<uint8_t*>(desc.lpSurface) + static_cast<ptrdiff_t>(y) * desc.lPitch;
        for (int x = 0; x < width; ++x) {
            // About two in five pixels get the key colour, and one in seven of the others the
            // neighbouring key. Masking can make more: at 8 bits 0x140 becomes 0x40, the key.
            uint32_t value = next() % 5 < 2 ? keyColor : next() % 7 == 0 ? otherKey : 0x100 + next();
            value &= colorMask(bits);
            if (value == keyColor && x % 11 == 3)
                value = 0x77; // an opaque pixel alone in a transparent stretch
            // This comes after the mask, so at 8 bits the cast below cuts 0x200 + x down to x.
            // That is at most 39, below the key 0x40, so column 38 stays the only transparent one.
            if (y == 4)
                value = x == 38 ? keyColor : 0x200 + x; // one long run, copied whole
            if (bits == 8)
                row[x] = static_cast<uint8_t>(value);
            else if (bits == 16)
                reinterpret_cast<uint16_t*>(row)[x] = static_cast<uint16_t>(value);
            else
                reinterpret_cast<uint32_t*>(row)[x] = value;
        }
    }
    ASSERT_EQ(surface->Unlock(nullptr), DD_OK);
}

// Both ends belong to the key: a pixel is transparent when low <= value <= high.
void setKey(LPDIRECTDRAWSURFACE surface, uint32_t low, uint32_t high)
{
    DDCOLORKEY key = {low, high};
    ASSERT_EQ(surface->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
}

// The surfaces stand apart from KeyedRuns so that the table of changes, defined before that class,
// can name their type.
struct Fixture : gfxtest::Surfaces {
    int bits = 32;
    LPDIRECTDRAWSURFACE source = nullptr;
    LPDIRECTDRAWSURFACE other = nullptr; // another picture to copy from
    LPDIRECTDRAWSURFACE dests[4] = {};
};

struct Change {
    // It becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::function<void(Fixture&)> apply;
};

// Tests pick an entry by its index. The last two leave the pixels alone and change only the key.
const Change changes[] = {
    {"LockAndWrite",
     [](Fixture& f) {
         // Row 2 becomes single opaque pixels at columns 0, 3, 6 and so on, with two transparent
         // ones between.
         for (int x = 0; x < width; ++x)
             setPixelAt(f.source, x, 2, x % 3 ? keyColor : 0x99);
     }},
    {"DeviceContext",
     [](Fixture& f) {
         HDC dc = nullptr;
         ASSERT_EQ(f.source->GetDC(&dc), DD_OK);
         for (int x = 0; x < width; ++x)
             SetPixel(dc, x, 1, RGB(200, 100, 50));
         // The context must go back before the next blit, as the surface stays locked while it is
         // out.
         ASSERT_EQ(f.source->ReleaseDC(dc), DD_OK);
     }},
    {"ColorFill",
     [](Fixture& f) {
         // The first makes columns 2 to 29 of rows 0 and 1 opaque. The second hides columns 10 to
         // 37 of rows 3 and 4, which cuts the long run in row 4 to its first ten pixels.
         RECT opaque = {2, 0, 30, 2}, hidden = {10, 3, 38, 5};
         ASSERT_EQ(fill(f.source, &opaque, 0x99), DD_OK);
         ASSERT_EQ(fill(f.source, &hidden, keyColor), DD_OK);
     }},
    {"CopyFromAnother",
     [](Fixture& f) {
         RECT from = {0, 0, 30, 4};
         ASSERT_EQ(f.source->BltFast(3, 1, f.other, &from, DDBLTFAST_NOCOLORKEY), DD_OK);
     }},
    {"KeyedCopyFromAnother",
     [](Fixture& f) { ASSERT_EQ(f.source->BltFast(0, 0, f.other, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK); }},
    {"StretchFromAnother",
     [](Fixture& f) {
         // Doubling the top left quarter doubles the length of its runs as well.
         RECT to = {0, 0, width, height}, from = {0, 0, width / 2, height / 2};
         ASSERT_EQ(f.source->Blt(&to, f.other, &from, 0, nullptr), DD_OK);
     }},
    {"OverlappingCopyWithin",
     [](Fixture& f) {
         // Source and destination share columns 7 to 29 of rows 2 and 3, so the copy overwrites
         // rows it also reads.
         RECT from = {0, 0, 30, 4};
         ASSERT_EQ(f.source->BltFast(7, 2, f.source, &from, DDBLTFAST_NOCOLORKEY), DD_OK);
     }},
    {"KeyedCopyWithin",
     [](Fixture& f) {
         // Columns 0 to 19 land on 13 to 32 of the same rows. Transparent pixels keep what was
         // there, so old and new runs merge.
         RECT from = {0, 0, 20, 6};
         ASSERT_EQ(f.source->BltFast(13, 0, f.source, &from, DDBLTFAST_SRCCOLORKEY), DD_OK);
     }},
    {"Restore",
     [](Fixture& f) {
         // Every surface the later blits use must be restored first. The pixels need not survive,
         // as the check compares with whatever the source then holds.
         wb::loseSurfaces();
         ASSERT_EQ(f.source->Restore(), DD_OK);
         for (LPDIRECTDRAWSURFACE dest : f.dests)
             ASSERT_EQ(dest->Restore(), DD_OK);
         ASSERT_EQ(f.other->Restore(), DD_OK);
     }},
    {"NewKey", [](Fixture& f) { setKey(f.source, otherKey, otherKey); }},
    {"WiderKey", [](Fixture& f) { setKey(f.source, keyColor, otherKey); }},
};

class KeyedRuns : public Fixture, public testing::WithParamInterface<std::tuple<int, size_t>> {
  protected:
    void SetUp() override
    {
        Fixture::SetUp();
        bits = std::get<0>(GetParam());
        source = surface(width, height, bits);
        other = surface(width, height, bits);
        for (LPDIRECTDRAWSURFACE& dest : dests)
            dest = surface(destWidth, height, bits);
        // Different seeds keep the pictures apart, so that a copy from the other one shows.
        paintPicture(source, bits, 12345);
        paintPicture(other, bits, 777);
        setKey(source, keyColor, keyColor);
        setKey(other, keyColor, keyColor);
    }

    // Blits the source keyed, plain and mirrored, whole and a part cut by
    // the destination's edge, all before anything reads the source; then
    // checks every pixel of each destination against the source as it is.
    void expectKeyedBlitsMatch()
    {
        // One index links a shape with its destination and its rectangles, so there can be no more
        // shapes than dests.
        struct Shape {
            bool mirror;
            RECT from;
            LONG x;
        } shapes[] = {
            {false, {0, 0, width, height}, 4},
            {true, {0, 0, width, height}, 4},
            {false, {3, 1, 26, 5}, 30}, // runs cut by the part and by the right edge
            {true, {3, 1, 26, 5}, 30},
        };
        RECT froms[std::size(shapes)], tos[std::size(shapes)];
        for (size_t i = 0; i < std::size(shapes); ++i) {
            const Shape& shape = shapes[i];
            ASSERT_EQ(fill(dests[i], nullptr, background), DD_OK);
            DDBLTFX fx{};
            fx.dwSize = sizeof fx;
            fx.dwDDFX = shape.mirror ? DDBLTFX_MIRRORLEFTRIGHT : 0;
            // Only the part on the destination: a mirrored one loses its left columns.
            const LONG shown = std::min<LONG>(shape.from.right - shape.from.left, destWidth - shape.x);
            // The part from 3 to 26 is 23 wide, but at x 30 only 48 - 30 = 18 columns fit. Plain
            // it becomes 3 to 21, mirrored 8 to 26.
            RECT& from = froms[i] = shape.from;
            if (shape.mirror)
                from.left = from.right - shown;
            else
                from.right = from.left + shown;
            RECT& to = tos[i] = {shape.x, 0, shape.x + shown, from.bottom - from.top};
            ASSERT_EQ(dests[i]->Blt(&to, source, &from, DDBLT_KEYSRC | DDBLT_DDFX, &fx), DD_OK);
        }
        // The key is asked of the surface, so the changes that set another key are judged by the
        // one in force.
        DDCOLORKEY key{};
        ASSERT_EQ(source->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
        // Reading the source only now matters: a lock between the blits could itself refresh the
        // runs and hide stale ones.
        std::vector<uint32_t> now(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                now[static_cast<size_t>(y) * width + x] = pixelAt(source, x, y);
        for (size_t i = 0; i < std::size(shapes); ++i) {
            SCOPED_TRACE(testing::Message()
                         << (shapes[i].mirror ? "mirrored" : "plain") << " from x " << shapes[i].from.left);
            const RECT& from = froms[i];
            const RECT& to = tos[i];
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < destWidth; ++x) {
                    uint32_t want = background;
                    if (x >= to.left && x < to.right && y < to.bottom) {
                        // Mirrored, the part 8 to 26 shown at x 30 takes column 25 first and
                        // column 8 at x 47.
                        const LONG column =
                            shapes[i].mirror ? from.right - 1 - (x - to.left) : from.left + (x - to.left);
                        const uint32_t value = now[static_cast<size_t>(y + from.top) * width + column];
                        if (value < key.dwColorSpaceLowValue || value > key.dwColorSpaceHighValue)
                            want = value;
                    }
                    ASSERT_EQ(pixelAt(dests[i], x, y), want) << x << "," << y;
                }
        }
    }
};

TEST_P(KeyedRuns, FollowEveryChangeOfTheSource)
{
    const Change& change = changes[std::get<1>(GetParam())];
    // Every row of the source is read once before the change.
    expectKeyedBlitsMatch();
    RECT whole = {0, 0, width, height};
    // The result is not compared. It makes a keyed blit of every row the last use of the source
    // before the change, and the next check fills this destination anew.
    ASSERT_EQ(dests[0]->Blt(&whole, source, nullptr, DDBLT_KEYSRC, nullptr), DD_OK);
    change.apply(*this);
    expectKeyedBlitsMatch();
}

// Each change runs at each depth; the range stops before its end, so a new table entry joins by
// itself.
INSTANTIATE_TEST_SUITE_P(Changes, KeyedRuns,
                         testing::Combine(testing::Values(8, 16, 32), testing::Range<size_t>(0, std::size(changes))),
                         [](const testing::TestParamInfo<KeyedRuns::ParamType>& info) {
                             // This gives names such as ColorFill_16, which stay unique as long as
                             // the names in the table do.
                             return std::string(changes[std::get<1>(info.param)].name) + "_" +
                                    std::to_string(std::get<0>(info.param));
                         });

} // namespace
