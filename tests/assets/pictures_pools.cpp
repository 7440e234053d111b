// The three pool bitmaps as drawn by the art pipeline: sizes, frame places,
// and the colour rules the weapons and the colour key depend on.
#include "assets/pictures_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace pictures_check;

namespace {

// Checks the pool bitmaps pixel by pixel against the frame tables: where the frames lie, which
// colours they use, and how their pictures differ. Each test fetches its bitmap here, where it is
// read once and then kept for later tests. A bitmap that can't be read is kept as an empty picture
// of width 0, so the tests assert on size or pixels before touching any pixel. The helpers below
// walk a frame's rectangle with both edges included.
const Picture& pool(const std::string& name)
{
    static std::map<std::string, Picture> loaded;
    auto found = loaded.find(name);
    if (found == loaded.end()) {
        std::optional<Picture> p = readBmp("assets/" + name + ".bmp");
        found = loaded.emplace(name, p.value_or(Picture{})).first;
    }
    return found->second;
}

bool inside(const Frame& f, int x, int y)
{
    return x >= f.left && x <= f.right && y >= f.top && y <= f.bottom;
}

// Each channel has to be within 7 of the same end of its range, so 7,7,7 and 248,248,248 match but
// 0,0,8 does not. At five bits per channel these are the values that fall to 0 or rise to 31.
bool nearBlackOrWhite(Pixel p)
{
    return (p.r <= 7 && p.g <= 7 && p.b <= 7) || (p.r >= 248 && p.g >= 248 && p.b >= 248);
}

// Adds one for each match, since a true bool counts as 1. The match is a plain function pointer,
// so a lambda passed here can't capture anything. The frame has to lie within the picture, because
// the pixel lookup doesn't check.
int countPixels(const Picture& p, const Frame& f, bool (*match)(Pixel))
{
    int n = 0;
    for (int y = f.top; y <= f.bottom; ++y)
        for (int x = f.left; x <= f.right; ++x)
            n += match(p.at(x, y));
    return n;
}

bool sameSize(const Frame& a, const Frame& b)
{
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

// Only the first frame's size drives the loops, so both frames must be the same size. Callers
// either ask sameSize first or pass frames listed with equal sizes.
bool samePixels(const Picture& p, const Frame& a, const Frame& b)
{
    for (int y = 0; y <= a.bottom - a.top; ++y)
        for (int x = 0; x <= a.right - a.left; ++x)
            if (!(p.at(a.left + x, a.top + y) == p.at(b.left + x, b.top + y)))
                return false;
    return true;
}

// The frames are held by pointer, so the list behind each case has to outlive it; the lists used
// here are all static.
struct PoolCase {
    const char* name;
    int minWidth, minHeight;
    const std::vector<Frame>* frames;
};

std::vector<PoolCase> poolCases()
{
    // Built once, on the first call. The sheep frames are copied before the rest is appended,
    // which leaves the shared table as it was.
    static std::vector<Frame> game = [] {
        std::vector<Frame> all = sheepFrames();
        all.insert(all.end(), gameOtherFrames().begin(), gameOtherFrames().end());
        all.push_back(blastScratch);
        all.push_back(blastClean);
        return all;
    }();
    return {{"GAMEPOOL", 640, 1146, &game},
            {"SPLASHPOOL", 636, 875, &splashFrames()},
            {"ABOUTPOOL", 625, 1500, &aboutFrames()}};
}

} // namespace

TEST(PoolBitmaps, EachIsAnUncompressedBitmapOfItsMinimumSizeHoldingEveryFrame)
{
    for (const PoolCase& c : poolCases()) {
        SCOPED_TRACE(c.name);
        const Picture& p = pool(c.name);
        ASSERT_GE(p.width, c.minWidth) << "missing, not 24-bit BI_RGB bottom-up, or too narrow";
        ASSERT_GE(p.height, c.minHeight);
        for (const Frame& f : *c.frames) {
            // Right and bottom are inclusive, so they must be strictly less than the width and
            // height: a frame ending at 639 needs a picture 640 wide.
            EXPECT_TRUE(f.left >= 0 && f.top >= 0 && f.right < p.width && f.bottom < p.height) << f.name;
        }
    }
}

// A colour that the 16-bit format reduces to pure blue would turn
// transparent in the full-screen mode: only the key itself may be that blue.
TEST(PoolBitmaps, NoColourTurnsIntoTheColourKeyAtSixteenBits)
{
    for (const PoolCase& c : poolCases()) {
        SCOPED_TRACE(c.name);
        const Picture& p = pool(c.name);
        ASSERT_FALSE(p.pixels.empty());
        int fringe = 0;
        // Dropping to five, six and five bits loses the low 3 bits of red and blue and the low 2
        // of green. So 7,3,248 becomes pure blue and is counted, while 8,0,255 keeps some red and
        // is not.
        for (const Pixel& px : p.pixels)
            fringe += px.r < 8 && px.g < 4 && px.b >= 248 && !(px == blue);
        EXPECT_EQ(fringe, 0);
    }
}

TEST(SheepFrames, HoldOnlyPureWhiteBlackAndBlueWithBothInks)
{
    const Picture& p = pool("GAMEPOOL");
    ASSERT_FALSE(p.pixels.empty());
    for (const Frame& f : sheepFrames()) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(countPixels(p, f, [](Pixel c) { return !(c == white || c == black || c == blue); }), 0);
        // A blank or solid frame would pass the colour check above, so both inks must also be
        // present in quantity.
        EXPECT_GT(countPixels(p, f, [](Pixel c) { return c == white; }), 40);
        EXPECT_GT(countPixels(p, f, [](Pixel c) { return c == black; }), 20);
    }
}

// Frames change under a standing sheep without moving it: hooves on the
// frame's bottom row (the ground line), its rear at the left edge.
TEST(SheepFrames, GroundedPosesStandOnTheBottomRowWithTheRearAtTheLeft)
{
    const Picture& p = pool("GAMEPOOL");
    ASSERT_FALSE(p.pixels.empty());
    const char* grounded[] = {"frStand", "frCycleA", "frCycleB",   "frWalkA",   "frWalkB", "frWalkC",
                              "frWalkD", "frBleat",  "frFidgetA",  "frFidgetB", "frLoopA", "frLoopB",
                              "frLoopC", "frLeapUp", "frLeapDown", "frDrop"};
    for (const char* name : grounded) {
        SCOPED_TRACE(name);
        const Frame* f = nullptr;
        for (const Frame& s : sheepFrames())
            if (std::string(s.name) == name)
                f = &s;
        ASSERT_NE(f, nullptr);
        // Top and bottom are both the frame's last row, which makes a strip one pixel high.
        Frame bottomRow{name, f->left, f->bottom, f->right, f->bottom};
        EXPECT_GE(countPixels(p, bottomRow, [](Pixel c) { return c == black; }), 2) << "no hoof on the ground";
        if (std::string(name) != "frDrop") {
            // The strip is two columns wide, so a rear starting one pixel in from the edge still
            // passes.
            Frame rear{name, f->left, f->top, f->left + 1, f->bottom};
            EXPECT_GT(countPixels(p, rear, [](Pixel c) { return !(c == blue); }), 0) << "rear not at the left edge";
        }
    }
}

TEST(GamePool, NoPictureButTheSheepComesNearPureBlackOrWhite)
{
    const Picture& p = pool("GAMEPOOL");
    ASSERT_FALSE(p.pixels.empty());
    int found = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            bool sheep = false;
            for (const Frame& f : sheepFrames())
                sheep = sheep || inside(f, x, y);
            if (!sheep && nearBlackOrWhite(p.at(x, y))) {
                // Only the first five pixels are reported one by one; counting goes on so that the
                // check at the end shows the full total.
                if (++found <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(found, 0);
}

TEST(GamePool, BlastScratchAreaIsClearAndEqualsItsCleanCopy)
{
    const Picture& p = pool("GAMEPOOL");
    ASSERT_FALSE(p.pixels.empty());
    EXPECT_EQ(countPixels(p, blastScratch, [](Pixel c) { return !(c == blue); }), 0);
    // With the scratch area required to be all blue, equality holds the clean copy to the same
    // rule.
    EXPECT_TRUE(samePixels(p, blastScratch, blastClean));
}

// A frame left empty or filled with a copy of its neighbour means a picture
// was drawn into the wrong rectangle.
TEST(GamePool, EveryPictureIsDrawnAndDistinct)
{
    const Picture& p = pool("GAMEPOOL");
    ASSERT_FALSE(p.pixels.empty());
    std::vector<Frame> all = sheepFrames();
    all.insert(all.end(), gameOtherFrames().begin(), gameOtherFrames().end());
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].name);
        EXPECT_GT(countPixels(p, all[i], [](Pixel c) { return !(c == blue); }), 10);
        for (size_t j = i + 1; j < all.size(); ++j) {
            // Frames of different sizes can't be compared pixel by pixel and are skipped: frStand
            // is 108 wide and frWalkA 123. Starting at i + 1 visits each pair once.
            if (sameSize(all[i], all[j])) {
                EXPECT_FALSE(samePixels(p, all[i], all[j])) << all[j].name;
            }
        }
    }
}

// Averages red, green and blue added together, so the scale runs from 0 to 765. Blue key pixels
// add nothing but still count in the area: a frame half key and half grey 100 gives 150. A picture
// can therefore gain brightness by covering more of its frame as well as by getting lighter.
double meanBrightness(const Picture& p, const Frame& f)
{
    double sum = 0;
    for (int y = f.top; y <= f.bottom; ++y)
        for (int x = f.left; x <= f.right; ++x) {
            Pixel c = p.at(x, y);
            if (!(c == blue))
                sum += c.r + c.g + c.b;
        }
    return sum / ((f.right - f.left + 1) * (f.bottom - f.top + 1));
}

TEST(SplashPool, TheEmblemGlowsUpOverItsSixFramesAndEveryPictureIsDrawn)
{
    const Picture& p = pool("SPLASHPOOL");
    ASSERT_FALSE(p.pixels.empty());
    const std::vector<Frame>& frames = splashFrames();
    // Indexes 0 to 5 are the emblem frames in order, and each must beat the one before by more
    // than 2.
    for (int i = 1; i < 6; ++i)
        EXPECT_GT(meanBrightness(p, frames[i]), meanBrightness(p, frames[i - 1]) + 2) << i;
    for (const Frame& f : frames)
        EXPECT_GT(meanBrightness(p, f), 20) << f.name;
    EXPECT_FALSE(samePixels(p, frames[6], frames[7])) << "the sheep's two poses are alike";
}

TEST(AboutPool, TheTenPicturesAnimateAndTheSmallPictureIsDrawn)
{
    const Picture& p = pool("ABOUTPOOL");
    ASSERT_FALSE(p.pixels.empty());
    const std::vector<Frame>& frames = aboutFrames();
    // Compares neighbours among indexes 0 to 9. The small picture at index 10 has another size, so
    // it stays out of this loop.
    for (size_t i = 1; i < 10; ++i)
        EXPECT_FALSE(samePixels(p, frames[i - 1], frames[i])) << frames[i].name;
    for (const Frame& f : frames)
        EXPECT_GT(meanBrightness(p, f), 20) << f.name;
}

// Undoes the sRGB curve for each channel, then weights the channels. The weights add up to 1, so
// black gives 0 and white gives 1.
double relativeLuminance(Pixel p)
{
    auto linear = [](uint8_t channel) {
        double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
}

// Taking the larger over the smaller makes the argument order irrelevant. Equal colours give 1,
// black against white gives 21, and the 0.05 keeps black from dividing by zero.
double contrast(Pixel a, Pixel b)
{
    double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The credit pages are drawn in grey 200 over the portrait's last frame:
// nearly all of its picture must stand 3:1 apart from that grey, so a name
// that crosses the sheep's face stays readable.
TEST(AboutPool, TheCreditsGreyStandsOutFromThePortraitsLastFrame)
{
    const Picture& p = pool("ABOUTPOOL");
    ASSERT_FALSE(p.pixels.empty());
    const Frame& last = aboutFrames()[9];
    const Pixel grey{200, 200, 200};
    int opaque = 0, faint = 0;
    for (int y = last.top; y <= last.bottom; ++y) {
        for (int x = last.left; x <= last.right; ++x) {
            if (p.at(x, y) == blue)
                continue;
            ++opaque;
            // Grey 200 has a luminance of about 0.58, so even white reaches only about 1.67:1
            // against it. A pixel passes only by being dark, with a luminance of roughly 0.159 or
            // less.
            faint += contrast(p.at(x, y), grey) < 3.0;
        }
    }
    // An empty frame would otherwise pass the next check with 0 against 0.
    ASSERT_GT(opaque, 250 * 300 / 2) << "the portrait fills less than half its frame";
    // Allows at most 5 percent without dividing: 40000 opaque pixels may include 2000 faint ones.
    EXPECT_LE(faint * 100, opaque * 5) << faint << " of " << opaque << " pixels are under 3:1 against grey 200";
}
