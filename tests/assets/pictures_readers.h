// The pool bitmaps as the art pipeline writes them, read by a small strict
// reader, and the frame rectangles the game cuts from them.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace pictures_check {

// Turns 24-bit bitmaps into pictures of RGB pixels and lists the rectangles that the tests look at
// inside them. readBmp loads a file, checks its file header and passes the rest to readDib, which
// can also take bitmap bytes that have no file header. Input of another kind comes back as an
// empty optional. Pixels are stored top row first, so the frame coordinates index a picture
// directly.
struct Pixel {
    uint8_t r, g, b;
    bool operator==(const Pixel&) const = default;
};
// Comparison is exact, so 0,0,254 is not the transparent blue.
constexpr Pixel blue{0, 0, 255}, white{255, 255, 255}, black{0, 0, 0};

struct Picture {
    int width = 0, height = 0;
    std::vector<Pixel> pixels; // top row first
    // There is no bounds check: x and y must lie within the picture, and an empty picture has no
    // valid position.
    const Pixel& at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// A file that can't be opened gives an empty vector rather than an error, so callers have to check
// the size. Binary mode keeps line-ending translation from altering the bytes.
inline std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Reads a little-endian number by starting at its highest byte: 80 02 in hex gives 0x0280, which
// is 640. Up to four bytes fit the result, and the caller must make sure they exist.
inline uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + i];
    return v;
}

// A DIB (BITMAPINFOHEADER and pixels) of the one kind we write: 24 bits,
// BI_RGB, bottom-up, rows padded to four bytes. Anything else is refused.
inline std::optional<Picture> readDib(const std::vector<uint8_t>& b, size_t at)
{
    // The size test comes first so that the header reads below stay inside the data.
    if (b.size() < at + 40 || le(b, at, 4) != 40)
        return std::nullopt;
    int32_t width = int32_t(le(b, at + 4, 4)), height = int32_t(le(b, at + 8, 4));
    // A negative height marks a top-down bitmap, so the sign test also refuses that row order.
    if (width <= 0 || height <= 0 || le(b, at + 12, 2) != 1 || le(b, at + 14, 2) != 24 || le(b, at + 16, 4) != 0)
        return std::nullopt;
    // Rounds the row up to a multiple of four: 625 pixels take 1875 bytes and are stored in 1876.
    size_t rowBytes = (size_t(width) * 3 + 3) & ~size_t(3);
    size_t start = at + 40;
    // Too little pixel data is refused, but extra bytes after the last row are accepted.
    if (b.size() < start + rowBytes * size_t(height))
        return std::nullopt;
    Picture p{width, height, std::vector<Pixel>(size_t(width) * height)};
    for (int y = 0; y < height; ++y) {
        // The file stores the bottom row first, so in a picture 1146 high, row 0 comes from stored
        // row 1145.
        size_t row = start + rowBytes * size_t(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            size_t o = row + size_t(x) * 3;
            // Bytes are stored as blue, green, red, so they are swapped into RGB here.
            p.pixels[size_t(y) * width + x] = {b[o + 2], b[o + 1], b[o]};
        }
    }
    return p;
}

inline std::optional<Picture> readBmp(const std::string& path)
{
    std::vector<uint8_t> b = readBytes(path);
    // 54 is the 14-byte file header plus the 40-byte info header. Pixels must start right there,
    // because readDib takes them from directly behind its header.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || le(b, 10, 4) != 54)
        return std::nullopt;
    return readDib(b, 14);
}

// With both edges included, the width is right - left + 1: frStand, from 60 to 167, is 108 wide
// and, from 547 to 620, 74 high.
struct Frame {
    const char* name;
    int left, top, right, bottom; // inclusive, as the game's setFrame takes them
};

// The sheep frames: only pure white, pure black and the transparent blue.
inline const std::vector<Frame>& sheepFrames()
{
    // Static, so the returned reference stays valid. This list also decides where pure black and
    // white are allowed in the game pool, so changing a rectangle moves that exemption too.
    static const std::vector<Frame> frames = {
        {"frStand", 60, 547, 167, 620},        {"frCycleA", 168, 547, 275, 620},
        {"frCycleB", 276, 547, 383, 620},      {"frWalkA", 384, 547, 506, 620},
        {"frWalkB", 507, 547, 629, 620},       {"frWalkC", 60, 621, 182, 694},
        {"frWalkD", 183, 621, 305, 694},       {"frBleat", 306, 621, 413, 694},
        {"frFidgetA", 60, 695, 182, 768},      {"frFidgetB", 183, 695, 305, 768},
        {"frLoopA", 414, 621, 521, 694},       {"frLoopB", 522, 621, 629, 694},
        {"frLoopC", 306, 695, 413, 768},       {"frLeapUp", 0, 769, 101, 882},
        {"frLeapTop", 414, 695, 536, 768},     {"frLeapDown", 102, 769, 215, 870},
        {"frTumbleA", 291, 769, 365, 867},     {"frTumbleB", 366, 769, 473, 842},
        {"frTumbleC", 474, 769, 587, 870},     {"frDrop", 216, 769, 290, 867},
        {"frPeekA", 587, 803, 627, 838},       {"frPeekB", 538, 695, 575, 730},
        {"frPeekLook", 577, 695, 616, 730},    {"frPeekTwitchA", 577, 731, 616, 766},
        {"frPeekTwitchB", 588, 767, 627, 802}, {"frPeekBleat", 537, 731, 576, 766},
    };
    return frames;
}

// Every other picture of the game pool.
inline const std::vector<Frame>& gameOtherFrames()
{
    static const std::vector<Frame> frames = {
        {"far scenery", 0, 0, 639, 135},
        {"near scenery", 0, 136, 639, 546},
        {"shadow stand", 366, 843, 473, 862},
        {"shadow walk A", 198, 871, 320, 890},
        {"shadow walk B", 321, 868, 443, 887},
        {"shadow walk C", 444, 871, 566, 890},
        {"shadow walk D", 198, 891, 320, 910},
        {"shadow fidget A", 321, 888, 443, 907},
        {"shadow fidget B", 444, 891, 566, 910},
        {"shadow tumble A", 536, 911, 610, 930},
        {"shadow tumble B", 198, 931, 305, 950},
        {"shadow tumble C", 306, 931, 419, 950},
        {"shadow leap up", 198, 911, 298, 930},
        {"shadow leap top", 299, 911, 421, 930},
        {"shadow leap down", 422, 911, 535, 930},
        {"debris A rising", 617, 731, 626, 742},
        {"debris A turning", 627, 741, 639, 746},
        {"debris A falling", 627, 731, 638, 740},
        {"debris B rising", 617, 743, 626, 754},
        {"debris B turning", 617, 757, 630, 763},
        {"debris B falling", 627, 747, 638, 756},
        {"cloud 0", 0, 667, 55, 689},
        {"cloud 1", 0, 690, 57, 714},
        {"cloud 2", 0, 715, 22, 722},
        {"cloud 3", 23, 715, 39, 723},
        {"cloud 4", 0, 724, 55, 743},
        {"cloud 5", 0, 744, 57, 761},
        {"Explode1", 90, 1032, 200, 1145},
        {"Explode2", 201, 951, 332, 1082},
        {"Explode3", 333, 951, 482, 1112},
        {"Explode4", 483, 931, 632, 1092},
        {"Beam1", 185, 871, 197, 1028},
        {"Beam2", 151, 871, 184, 1017},
        {"Beam3", 90, 883, 150, 1031},
        {"Beam4", 0, 883, 89, 1046},
    };
    return frames;
}

// Kept out of the picture lists because it must be entirely blue, and a listed picture needs more
// than 10 pixels that are not.
constexpr Frame blastScratch{"blast scratch area", 0, 547, 59, 606};
// The same 60 by 60 size, directly below the scratch area, so the two can be compared pixel by
// pixel.
constexpr Frame blastClean{"blast clean copy", 0, 607, 59, 666};

inline const std::vector<Frame>& splashFrames()
{
    // Order matters: the tests take indexes 0 to 5 as the emblem's steps and 6 and 7 as the
    // sheep's two poses.
    static const std::vector<Frame> frames = {
        {"P1", 0, 278, 211, 517},    {"P2", 212, 278, 423, 517},
        {"P3", 424, 278, 635, 517},  {"P4", 0, 519, 211, 759},
        {"P5", 212, 519, 423, 759},  {"P6", 424, 519, 635, 759},
        {"sheep", 0, 0, 279, 277},   {"sheep, second pose", 280, 0, 559, 277},
        {"title", 0, 760, 539, 874},
    };
    return frames;
}

inline const std::vector<Frame>& aboutFrames()
{
    // Order matters here too: indexes 0 to 9 are the animation, 9 is the frame the credits are
    // checked against, and the small picture comes last.
    static const std::vector<Frame> frames = {
        {"frame 1", 0, 0, 249, 299},        {"frame 2", 250, 0, 499, 299},      {"frame 3", 0, 300, 249, 599},
        {"frame 4", 250, 300, 499, 599},    {"frame 5", 0, 600, 249, 899},      {"frame 6", 250, 600, 499, 899},
        {"frame 7", 0, 900, 249, 1199},     {"frame 8", 250, 900, 499, 1199},   {"frame 9", 0, 1200, 249, 1499},
        {"frame 10", 250, 1200, 499, 1499}, {"small picture", 525, 1, 624, 90},
    };
    return frames;
}

} // namespace pictures_check
