/*
 * Converts pictures between packed DIBs, PNG files and an array of 0xRRGGBB pixels with the top
 * row first, and reads and writes palettes as JASC text. The pixel array is the middle form:
 * extracting decodes a DIB and writes a PNG, and building does the reverse. An indexed bitmap's
 * colour table travels beside the picture, so the encoder can restore the same index order. Fully
 * transparent PNG pixels become the key blue, as the array has no alpha.
 */
#include "picture.h"

#include <cairo.h>

#include <fstream>
#include <sstream>
#include <unordered_map>

namespace pack {
namespace {

// Little-endian; the caller must have checked that four bytes exist from this offset on.
uint32_t read32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void put32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

void put16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// The 40-byte header the art pipeline writes: bottom-up, BI_RGB, 72 dpi.
void putHeader(std::vector<uint8_t>& dib, const Picture& picture, int bits, uint32_t pixelBytes, uint32_t colours)
{
    put32(dib, 40);
    put32(dib, uint32_t(picture.width));
    // A positive height marks the rows as bottom-up, which encodeDib must match when it writes
    // them.
    put32(dib, uint32_t(picture.height));
    put16(dib, 1);
    put16(dib, uint32_t(bits));
    put32(dib, 0);
    put32(dib, pixelBytes);
    // Pixels per metre: 72 dpi divided by 0.0254 is about 2835.
    put32(dib, 2835);
    put32(dib, 2835);
    put32(dib, colours);
    put32(dib, 0);
}

std::string colourText(uint32_t c)
{
    // The longest text, "255,255,255", takes 12 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%u,%u,%u", c >> 16 & 255, c >> 8 & 255, c & 255);
    return text;
}

} // namespace

bool decodeDib(const std::vector<uint8_t>& dib, Picture* picture)
{
    return wb::decodePackedDib(dib.data(), dib.size(), picture);
}

// Returns the colour table as 0xRRGGBB, or nothing when the bitmap has more than 8 bits a pixel or
// its data is too short to hold the table.
std::vector<uint32_t> dibPalette(const std::vector<uint8_t>& dib)
{
    std::vector<uint32_t> palette;
    if (dib.size() < 40)
        return palette;
    uint32_t headerSize = read32(dib, 0);
    uint32_t bits = uint32_t(dib[14] | dib[15] << 8);
    uint32_t used = read32(dib, 32);
    if (bits > 8 || headerSize > dib.size())
        return palette;
    // A count of zero stands for a full table: 16 colours at 4 bits, 256 at 8.
    uint64_t count = used ? used : 1u << bits;
    // The sum is done in 64 bits, so a huge header size cannot wrap round and pass.
    if (count > 256 || headerSize + 4 * count > dib.size())
        return palette;
    for (uint64_t i = 0; i < count; ++i) {
        size_t at = headerSize + 4 * i;
        // An entry is stored as blue, green, red and a spare byte, so 00 80 FF 00 becomes
        // 0xFF8000.
        palette.push_back(uint32_t(dib[at + 2]) << 16 | uint32_t(dib[at + 1]) << 8 | dib[at]);
    }
    return palette;
}

// Writes 8 bits a pixel when a palette is given and 24 when it is empty. The palette may hold at
// most 256 colours, as indices are single bytes; readPalette keeps to that. The output is not
// touched until every pixel has passed the colour check.
bool encodeDib(const Picture& picture, const std::vector<uint32_t>& palette, std::vector<uint8_t>* dib,
               std::string* fault)
{
    bool indexed = !palette.empty();
    int bits = indexed ? 8 : 24;
    // DIB rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes, and (15
    // + 3) & ~3 gives 16.
    size_t rowBytes = (size_t(picture.width) * (bits / 8) + 3) & ~size_t(3);
    uint32_t pixelBytes = uint32_t(rowBytes * size_t(picture.height));
    std::unordered_map<uint32_t, uint8_t> index;
    for (size_t i = palette.size(); i-- > 0;)
        index[palette[i]] = uint8_t(i); // the first of equal entries wins
    // Every colour must be in the palette; the first one missing in reading order is named.
    for (int y = 0; indexed && y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            uint32_t c = picture.pixels[size_t(y) * picture.width + x];
            if (!index.contains(c)) {
                *fault = "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " + colourText(c) +
                         ", a colour the palette lacks";
                return false;
            }
        }
    }
    dib->clear();
    putHeader(*dib, picture, bits, pixelBytes, uint32_t(palette.size()));
    // Low byte first, 0x00RRGGBB comes out as blue, green, red and zero, the order a DIB colour
    // table uses.
    for (uint32_t c : palette)
        put32(*dib, c);
    // One buffer serves every row. Only the pixel bytes are overwritten, so the padding stays
    // zero.
    std::vector<uint8_t> row(rowBytes, 0);
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            uint32_t c = picture.pixels[size_t(y) * picture.width + x];
            if (indexed) {
                // The check above found every colour in the index, so at cannot throw here.
                row[size_t(x)] = index.at(c);
            } else {
                row[size_t(x) * 3] = uint8_t(c);
                row[size_t(x) * 3 + 1] = uint8_t(c >> 8);
                row[size_t(x) * 3 + 2] = uint8_t(c >> 16);
            }
        }
        dib->insert(dib->end(), row.begin(), row.end());
    }
    return true;
}

bool readPng(const std::string& path, Picture* picture, std::string* fault)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    // Cairo returns a surface object even on failure, so the status tells the outcome and the
    // object must be destroyed either way.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        *fault = std::string("not a PNG picture cairo reads (") +
                 cairo_status_to_string(cairo_surface_status(surface)) + ")";
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_format_t format = cairo_image_surface_get_format(surface);
    bool alpha = format == CAIRO_FORMAT_ARGB32;
    bool ok = alpha || format == CAIRO_FORMAT_RGB24;
    if (!ok)
        *fault = "a PNG of a kind other than colour or grey (cairo format " + std::to_string(int(format)) + ")";
    picture->width = cairo_image_surface_get_width(surface);
    picture->height = cairo_image_surface_get_height(surface);
    picture->pixels.assign(size_t(picture->width) * picture->height, 0);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; ok && y < picture->height; ++y) {
        // Rows are found by the stride, which cairo gives in bytes, and not by the width.
        const uint32_t* line = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; ok && x < picture->width; ++x) {
            uint32_t argb = line[x];
            // Cairo's ARGB32 colours are premultiplied by alpha. Just 0 and 255 are accepted, so
            // no colour ever has to be scaled back.
            uint32_t a = alpha ? argb >> 24 : 255;
            if (a == 0) {
                picture->pixels[size_t(y) * picture->width + x] = keyBlue;
            } else if (a == 255) {
                picture->pixels[size_t(y) * picture->width + x] = argb & 0xFFFFFF;
            } else {
                *fault = "pixel " + std::to_string(x) + "," + std::to_string(y) + " is partly transparent (alpha " +
                         std::to_string(a) + "); paint see-through parts fully transparent or in the key blue";
                // Ends both loops, so the fault names the first such pixel in reading order.
                ok = false;
            }
        }
    }
    cairo_surface_destroy(surface);
    return ok;
}

// The PNG has no alpha: key blue is written as an ordinary colour, and readPng takes it back
// unchanged.
bool writePng(const Picture& picture, const std::string& path)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
    // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards,
    // so that it sees the new contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        uint32_t* line = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < picture.width; ++x)
            line[x] = picture.pixels[size_t(y) * picture.width + x];
    }
    cairo_surface_mark_dirty(surface);
    bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

// Reads words and numbers split by any white space, so line breaks do not matter. Text after the
// last counted colour is ignored.
bool readPalette(const std::string& path, std::vector<uint32_t>* palette, std::string* fault)
{
    std::ifstream file(path);
    std::string magic, version;
    int count = 0;
    if (!(file >> magic >> version >> count) || magic != "JASC-PAL" || count < 1 || count > 256) {
        *fault = "not a JASC palette of 1 to 256 colours";
        return false;
    }
    palette->clear();
    for (int i = 0; i < count; ++i) {
        int r = -1, g = -1, b = -1;
        // A file that ends early fails here as well as a value such as 256 or -1; colours are
        // numbered from 0 in the message.
        if (!(file >> r >> g >> b) || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) {
            *fault = "colour " + std::to_string(i) + " is not three numbers from 0 to 255";
            return false;
        }
        palette->push_back(uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b));
    }
    return true;
}

// Writes the header, the count and one "red green blue" line for each colour, the form readPalette
// takes.
bool writePalette(const std::vector<uint32_t>& palette, const std::string& path)
{
    std::ostringstream text;
    text << "JASC-PAL\n0100\n" << palette.size() << "\n";
    for (uint32_t c : palette)
        text << (c >> 16 & 255) << " " << (c >> 8 & 255) << " " << (c & 255) << "\n";
    std::ofstream file(path, std::ios::trunc);
    file << text.str();
    file.close();
    return !file.fail();
}

} // namespace pack
