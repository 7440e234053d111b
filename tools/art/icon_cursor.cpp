/*
 * Draws a sheep's head and a gun sight in code and packs them into Windows icon and cursor files,
 * plus PNGs of the head. For the icon, each size becomes a cairo surface, then a
 * device-independent bitmap, then an entry in one directory file. The cursor skips cairo: each
 * pixel is classified by its distance from the hot spot and goes straight into two 1-bit planes.
 * Both end in the same directory writer, which computes the offsets from the bitmap sizes, so
 * every bitmap must be complete before it is called. The bytes are built in memory and written in
 * one go.
 */
#include "icon_cursor.h"

#include "draw.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace art {
namespace {

// The head from the front in a 48-unit square: ears out to the sides, a
// black face, a woolly crown and two bright eyes.
void drawIconHead(cairo_t* cr, int size)
{
    // All coordinates below are in the 48-unit square; at 32 pixels one unit is two thirds of a
    // pixel.
    double s = size / 48.0;
    cairo_scale(cr, s, s);
    Colour ink = rgb(0, 0, 0), white = rgb(255, 255, 255);
    // The side mirrors both the offset and the tilt: the ears sit at 8.5 and 39.5 and lean
    // opposite ways.
    for (int side : {-1, 1}) {
        fillEllipse(cr, 24 + side * 15.5, 22, 9, 4.3, ink, side * 20);
        fillEllipse(cr, 24 + side * 16.5, 22, 5, 1.8, rgb(236, 150, 160), side * 20);
    }
    fillEllipse(cr, 24, 29, 12.5, 17, ink);
    cairo_new_path(cr);
    const double puffs[][3] = {{15, 12, 6}, {24, 8, 7}, {33, 12, 6}, {19.5, 15, 5}, {28.5, 15, 5}};
    for (const auto& p : puffs) {
        // Without a new sub-path cairo would join each circle to the end of the last with a
        // straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, p[0], p[1], p[2], 0, 2 * pi);
    }
    setColour(cr, ink);
    cairo_set_line_width(cr, 2.4);
    // Stroked first and filled after, so the white covers the inner half of each line and the arcs
    // inside overlapping puffs. What is left is one outline, 1.2 units wide, around the whole
    // crown.
    cairo_stroke_preserve(cr);
    setColour(cr, white);
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        fillEllipse(cr, 24 + side * 5.8, 27.5, 4.2, 4.8, white);
        // The 0.9 is not multiplied by the side, so both pupils are shifted the same way and the
        // eyes look in one direction.
        fillEllipse(cr, 24 + side * 5.8 + 0.9, 28.5, 2.2, 2.7, ink);
        fillEllipse(cr, 24 + side * 5.8 - 0.4, 26.6, 0.8, 0.8, white);
    }
    fillEllipse(cr, 24, 40, 5.5, 2.6, rgb(70, 70, 70));
}

// At 16 pixels the head is drawn pixel by pixel, so it stays crisp.
const char* const smallHead[16] = {
    "....KKKKKKKK....", "..KKWWWWWWWWKK..", ".KWWWWWWWWWWWWK.", ".KWWWWWWWWWWWWK.",
    "KKKWWWWWWWWWWKKK", "KPPKWKKKKKKWKPPK", ".KKKKKKKKKKKKKK.", "...KWWWKKWWWK...",
    "...KWWKKKWWKK...", "...KKKKKKKKKK...", "...KKKKKKKKKK...", "....KKKKKKKK....",
    "....KKGGGGKK....", ".....KKKKKK.....", "......KKKK......", "................",
};

// The caller owns the surface and must destroy it. Size 16 is copied from the table above; other
// sizes are scaled from the vector drawing.
cairo_surface_t* iconImage(int size)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    if (size == 16) {
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < 16; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
            for (int x = 0; x < 16; ++x) {
                // Cairo's ARGB32 is premultiplied, which makes no difference here: every pixel is
                // either fully opaque or zero.
                switch (smallHead[y][x]) {
                case 'K':
                    row[x] = 0xFF000000;
                    break;
                case 'W':
                    row[x] = 0xFFFFFFFF;
                    break;
                case 'P':
                    row[x] = 0xFFEC96A0;
                    break;
                case 'G':
                    row[x] = 0xFF505050;
                    break;
                default:
                    row[x] = 0;
                    break;
                }
            }
        }
        // Tells cairo that the pixels were changed behind its back, so later use of the surface
        // sees them.
        cairo_surface_mark_dirty(surface);
        return surface;
    }
    cairo_t* cr = cairo_create(surface);
    drawIconHead(cr, size);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

// Low byte first, as the Windows formats want it whatever the host's byte order: 0x1234 becomes 34
// 12.
void put16(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<unsigned char>& out, unsigned v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A 32-bit icon image: BITMAPINFOHEADER (twice the height, for the masks),
// bottom-up BGRA rows, then the 1-bit AND mask.
std::vector<unsigned char> iconDib(cairo_surface_t* surface)
{
    // The width serves as the height too, so the surface must be square.
    int size = cairo_image_surface_get_width(surface), stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> dib;
    put32(dib, 40);
    put32(dib, size);
    put32(dib, size * 2);
    put16(dib, 1);
    put16(dib, 32);
    put32(dib, 0);
    // Mask rows are padded to whole 32-bit words: 4 bytes for 16 or 32 pixels, 8 for 48.
    int maskRow = ((size + 31) / 32) * 4;
    // For 48 pixels this is 9216 bytes of colour and 384 of mask, 9600 in all.
    put32(dib, size * size * 4 + maskRow * size);
    // Resolution and palette counts, left at zero; they bring the header to its 40 bytes.
    for (int i = 0; i < 4; ++i) {
        put32(dib, 0);
    }
    for (int y = size - 1; y >= 0; --y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < size; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24;
            // Cairo stores colours multiplied by alpha, while the icon takes them plain: 128 at
            // alpha 128 goes back to 255. An alpha of zero has no colour to recover and must not
            // be divided by.
            auto un = [&](unsigned c) { return a ? uint8_t(c * 255 / a) : uint8_t(0); };
            dib.push_back(un(p & 255));
            dib.push_back(un((p >> 8) & 255));
            dib.push_back(un((p >> 16) & 255));
            dib.push_back(uint8_t(a));
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        std::vector<unsigned char> bits(size_t(maskRow), 0);
        for (int x = 0; x < size; ++x) {
            // A set mask bit means the screen shows through. The leftmost pixel takes the top bit,
            // so x = 10 is 0x20 in byte 1.
            if ((row[x] >> 24) < 128) {
                bits[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
            }
        }
        dib.insert(dib.end(), bits.begin(), bits.end());
    }
    return dib;
}

struct DirEntry {
    int size;
    int hotX, hotY; // cursor only; an icon stores planes and bit count here
    std::vector<unsigned char> dib;
};

bool writeDirectory(const std::string& path, int type, const std::vector<DirEntry>& entries)
{
    std::vector<unsigned char> out;
    put16(out, 0);
    put16(out, unsigned(type));
    put16(out, unsigned(entries.size()));
    // The bitmaps start after the 6-byte header and 16 bytes an entry: at 54 for three images.
    unsigned offset = 6 + 16 * unsigned(entries.size());
    for (const DirEntry& e : entries) {
        // Width and height have one byte each; 256 would wrap to 0, which is how the format spells
        // 256.
        out.push_back(uint8_t(e.size));
        out.push_back(uint8_t(e.size));
        out.push_back(type == 2 ? 2 : 0); // colours: 2 for the 1-bit cursor
        out.push_back(0);
        put16(out, unsigned(e.hotX));
        put16(out, unsigned(e.hotY));
        put32(out, unsigned(e.dib.size()));
        put32(out, offset);
        offset += unsigned(e.dib.size());
    }
    // Must keep the order of the loop above, since the offsets were added up in it.
    for (const DirEntry& e : entries) {
        out.insert(out.end(), e.dib.begin(), e.dib.end());
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose comes first so the file is closed even after a short write, and an error while
    // flushing counts as failure.
    return std::fclose(file) == 0 && ok;
}

// The gun sight, pixel by pixel around the hot spot: a white ring outlined in
// black, cross hairs through the middle and three smaller black circles.
enum class Sight { Clear, Black, White };

Sight sightPixel(int x, int y)
{
    // The centre is (15, 15), so the sight fills 0 to 30 and row and column 31 stay clear.
    double d = std::hypot(x - 15.0, y - 15.0);
    if (d > 15.5) {
        return Sight::Clear;
    }
    // The order of the tests decides overlaps. Going right along row 15, x = 30 is black, 28
    // white, 27 black, and from 26 inwards the cross hair shows; it never cuts the white ring.
    if (d > 14.5 || (d > 11.5 && d <= 12.5)) {
        return Sight::Black;
    }
    if (d > 12.5) {
        return Sight::White;
    }
    for (double r : {9.0, 6.0, 3.0}) {
        if (std::abs(d - r) < 0.5) {
            return Sight::Black;
        }
    }
    return (x == 15 || y == 15) ? Sight::Black : Sight::Clear;
}

} // namespace

bool writeIcon(const std::string& icoPath, const std::string& pngFolder)
{
    std::vector<DirEntry> entries;
    for (int size : {16, 32, 48}) {
        cairo_surface_t* image = iconImage(size);
        // For an icon the two hot spot fields hold 1 plane and 32 bits.
        entries.push_back({size, 1, 32, iconDib(image)});
        cairo_surface_destroy(image);
    }
    bool ok = writeDirectory(icoPath, 1, entries);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        cairo_surface_t* image = iconImage(size);
        std::string path = pngFolder + "/woolblast-" + std::to_string(size) + ".png";
        // The write stands before ok, so one failure does not keep the remaining sizes from being
        // written, yet the result is still false.
        ok = cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS && ok;
        cairo_surface_destroy(image);
    }
    return ok;
}

bool writeCursor(const std::string& curPath)
{
    // 32 pixels at one bit each make 4 bytes, already a whole word, so rows need no padding.
    constexpr int size = 32, rowBytes = 4;
    std::vector<unsigned char> dib;
    put32(dib, 40);
    put32(dib, size);
    put32(dib, size * 2);
    put16(dib, 1);
    put16(dib, 1);
    put32(dib, 0);
    // Two planes of 128 bytes each.
    put32(dib, 2 * rowBytes * size);
    for (int i = 0; i < 4; ++i) {
        put32(dib, 0);
    }
    put32(dib, 0x000000); // colour 0: black
    put32(dib, 0xFFFFFF); // colour 1: white
    std::vector<unsigned char> xorBits, andBits;
    for (int y = size - 1; y >= 0; --y) {
        unsigned char x0[rowBytes] = {}, a0[rowBytes] = {};
        for (int x = 0; x < size; ++x) {
            unsigned char bit = uint8_t(0x80 >> (x % 8));
            // Windows ANDs the screen with one plane, then XORs the other: Clear (1, 0) keeps the
            // screen, White (0, 1) gives white and Black (0, 0) gives black, so black needs no bit
            // set.
            switch (sightPixel(x, y)) {
            case Sight::Clear:
                a0[x / 8] |= bit;
                break;
            case Sight::White:
                x0[x / 8] |= bit;
                break;
            case Sight::Black:
                break;
            }
        }
        xorBits.insert(xorBits.end(), x0, x0 + rowBytes);
        andBits.insert(andBits.end(), a0, a0 + rowBytes);
    }
    // The format wants the whole XOR plane before the AND plane, hence two separate buffers.
    dib.insert(dib.end(), xorBits.begin(), xorBits.end());
    dib.insert(dib.end(), andBits.begin(), andBits.end());
    // The hot spot has to match the centre used in sightPixel.
    return writeDirectory(curPath, 2, {{size, 15, 15, dib}});
}

} // namespace art
