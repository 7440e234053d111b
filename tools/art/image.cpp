/*
 * Turns vector drawings into the pixels of a picture pool, which has no alpha, only a key colour
 * for clear pixels. A painter draws on a temporary surface with its origin at the frame's corner;
 * each pixel is then judged opaque or clear, coloured by the frame's ink rule and stored in the
 * pool. Colours that would clash with the key, or in the game pool with the sheep's black and
 * white, are nudged aside on the way. The finished image can be saved as a 24-bit BMP or copied,
 * enlarged, over a checkerboard that shows where the key is.
 */
#include "image.h"

#include <algorithm>
#include <cstdio>

namespace art {
namespace {

// A sheep drawn beyond its frame would lose an ear or a hoof; the margin lets us notice.
constexpr int margin = 6;

// Colours the 16-bit pixel format would turn into the colour key.
Rgb awayFromKey(Rgb c)
{
    // Five bits a channel drop the low three, so values under 8 become 0 and those from 248 become
    // 31. Green 8 is the least that survives: (3, 5, 250) becomes (3, 8, 250).
    if (c.r < 8 && c.g < 8 && c.b >= 248) {
        c.g = 8;
    }
    return c;
}

// The point weapons hit pure black and white (also after reduction to 16
// bits), so no other game picture may come that close to either.
Rgb awayFromSheepInk(Rgb c)
{
    if (c.r < 8 && c.g < 8 && c.b < 8) {
        c.r = c.g = c.b = 8;
    }
    if (c.r >= 248 && c.g >= 248 && c.b >= 248) {
        // Blue may stay: red and green at 247 already fall one step short of full after reduction.
        c.r = 247;
        c.g = 247;
    }
    return c;
}

int ditherLevel(int x, int y)
{
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Levels run from 8 to 248 in steps of 16, so alpha 0 passes nowhere, 255 everywhere and 128
    // in 8 of the 16 cells.
    return bayer[y & 3][x & 3] * 16 + 8;
}

Rgb inked(Ink ink, uint32_t argb, bool opaque, bool gamePool)
{
    int a = argb >> 24;
    int pr = (argb >> 16) & 255, pg = (argb >> 8) & 255, pb = argb & 255;
    switch (ink) {
    case Ink::Sheep: {
        if (!opaque) {
            return transparentBlue;
        }
        // Luminance of the unpremultiplied colour decides white or black.
        int lum = (pr * 299 + pg * 587 + pb * 114) / 1000;
        // Both sides are still multiplied by alpha, so this compares with half brightness without
        // dividing: at alpha 200, 100 gives white and 99 black.
        return lum * 2 >= a ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    }
    case Ink::Keyed: {
        if (!opaque) {
            return transparentBlue;
        }
        // Alpha cannot be zero here, because opaque needs at least 128, or more than the lowest
        // dither level of 8.
        Rgb c{uint8_t(pr * 255 / a), uint8_t(pg * 255 / a), uint8_t(pb * 255 / a)};
        c = awayFromKey(c);
        return gamePool ? awayFromSheepInk(c) : c;
    }
    case Ink::OverBlack:
        // Goes by its own low limit and ignores opaque. Premultiplied values are already the
        // colour blended over black, so they are stored undivided: white at alpha 128 becomes a
        // mid grey.
        if (a < 8) {
            return transparentBlue;
        }
        return awayFromKey(Rgb{uint8_t(pr), uint8_t(pg), uint8_t(pb)});
    }
    return transparentBlue;
}

} // namespace

// Overwrites every pixel of the frame's rectangle, clear ones with the key, and nothing outside
// it.
void paintFrame(Image& pool, PoolId id, const Frame& frame, const Painter& draw, Edge edge)
{
    int w = frame.width() + 2 * margin, h = frame.height() + 2 * margin;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, margin, margin);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int spilled = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            int fx = x - margin, fy = y - margin;
            int a = row[x] >> 24;
            bool inside = fx >= 0 && fy >= 0 && fx < frame.width() && fy < frame.height();
            if (!inside) {
                // A hoof's round tip or the wool's outer edge may be trimmed; more is lost art.
                bool far = fx < -2 || fy < -2 || fx >= frame.width() + 2 || fy >= frame.height() + 2;
                // Counts solid pixels from the third one outside the frame onwards; the margin
                // limits how far out they are seen.
                spilled += a >= 128 && far;
                continue;
            }
            // The pattern is tied to the frame's corner, so moving a frame within the pool does
            // not change its dithering.
            bool opaque = edge == Edge::Dither ? a > ditherLevel(fx, fy) : a >= 128;
            pool.at(frame.left + fx, frame.top + fy) = inked(frame.ink, row[x], opaque, id == PoolId::Game);
        }
    }
    // Only a warning; the trimmed frame is in the pool all the same.
    if (spilled > 0 && frame.ink == Ink::Sheep) {
        std::fprintf(stderr, "woolblast_art: %.*s spills %d pixels over its edges\n", int(frame.name.size()),
                     frame.name.data(), spilled);
    }
    cairo_surface_destroy(surface);
}

bool writeBmp(const Image& image, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    // BMP rows are padded to four bytes: 5 pixels need 15 and take 16.
    int rowBytes = (image.width() * 3 + 3) & ~3;
    uint32_t pixelBytes = uint32_t(rowBytes) * image.height();
    uint32_t fileSize = 14 + 40 + pixelBytes;
    unsigned char header[54] = {'B', 'M'};
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            header[at + i] = uint8_t(v >> (8 * i));
        }
    };
    put32(2, fileSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(image.width()));
    put32(22, uint32_t(image.height())); // positive: bottom-up
    header[26] = 1;                      // planes
    header[28] = 24;                     // bits per pixel; compression 0 = BI_RGB
    put32(34, pixelBytes);
    put32(38, 2835); // 72 dpi
    put32(42, 2835);
    bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header;
    std::vector<unsigned char> row(size_t(rowBytes), 0);
    // A failed write ends the loop, but the file is still closed below. The row buffer is reused;
    // its padding bytes are never touched and stay zero.
    for (int y = image.height() - 1; ok && y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgb& c = image.at(x, y);
            row[size_t(x) * 3] = c.b;
            row[size_t(x) * 3 + 1] = c.g;
            row[size_t(x) * 3 + 2] = c.r;
        }
        ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
    }
    return std::fclose(file) == 0 && ok;
}

// The caller destroys the surface. The rectangle is not clipped here, so it must lie within the
// image.
cairo_surface_t* checkeredCopy(const Image& image, int left, int top, int width, int height, int scale)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width * scale, height * scale);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height * scale; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width * scale; ++x) {
            // Integer division repeats each pixel: at scale 3, columns 0 to 2 all read the one at
            // left.
            Rgb c = image.at(left + x / scale, top + y / scale);
            if (c == transparentBlue) {
                // Squares are 8 output pixels wide at any scale, so they do not pass for enlarged
                // picture pixels.
                uint8_t v = ((x / 8 + y / 8) & 1) ? 200 : 160;
                c = {v, v, v};
            }
            row[x] = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace art
