/*
 * Decodes Windows bitmaps, either packed in memory or as whole BMP files, into rows of 0x00RRGGBB
 * pixels with the top row first. Both entry points let readLayout check the header and fill a
 * Layout, then hand it to decodePixels, which checks that the pixel rows fit and converts them one
 * by one through pixelColor. They differ only in where the pixels begin. The later steps rely on
 * the limits readLayout enforces, so it has to succeed first. The output is written only after all
 * checks, so a failed decode leaves it untouched.
 */
#include "dib.h"

#include <wingdi.h>

#include <bit>
#include <optional>

namespace wb {
namespace {

// Builds the little-endian value byte by byte, so the address needs no alignment; in a BMP file
// the info header starts at byte 14.
uint32_t read32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t read16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// One colour channel of a bit field: where it sits and how wide it is.
struct Channel {
    int shift = 0;
    int width = 0;

    // Gives nothing for a mask with gaps, and a zero-width channel, which always reads as 0, for
    // an empty mask. For 0x07E0 the shift is 5 and the remaining 0x3F gives a width of 6.
    static std::optional<Channel> fromMask(uint32_t mask)
    {
        if (mask == 0)
            return Channel{};
        int shift = std::countr_zero(mask);
        uint32_t bits = mask >> shift;
        // Adding one to a solid run clears it: 0x3F & 0x40 is 0, while binary 101 & 110 leaves
        // 100.
        if ((bits & (bits + 1)) != 0) // not one run of ones
            return std::nullopt;
        return Channel{shift, std::popcount(bits)};
    }

    uint32_t extract(uint32_t pixel) const
    {
        if (width == 0)
            return 0;
        // A 32-bit-wide channel is handled apart because shifting by 32 is undefined; 0 - 1u gives
        // the full mask.
        uint32_t value = (pixel >> shift) & ((width >= 32 ? 0 : (1u << width)) - 1u);
        // Wide channels keep their top eight bits, so 1023 in ten bits becomes 255.
        if (width >= 8)
            return value >> (width - 8);
        uint32_t max = (1u << width) - 1;
        // Scales to 0..255 with rounding: 16 of 31 gives (4080 + 15) / 31 = 132, and 31 gives 255.
        return (value * 255 + max / 2) / max;
    }
};

struct Layout {
    int width = 0;
    int height = 0; // rows
    bool topDown = false;
    int bits = 0;
    bool bitfields = false;
    // Set only when bitfields is true.
    Channel red, green, blue;
    std::vector<uint32_t> colors; // the colour table, as 0x00RRGGBB
    // Counted from the info header, not from the start of a BMP file.
    size_t tableEnd = 0;          // where the pixels begin in a packed DIB
};

// Reads the header, masks and colour table at the start of `data`.
bool readLayout(const uint8_t* data, size_t size, Layout* layout)
{
    if (size < sizeof(BITMAPINFOHEADER))
        return false;
    uint32_t headerSize = read32(data);
    if (headerSize < sizeof(BITMAPINFOHEADER) || headerSize > size)
        return false;
    auto width = static_cast<int32_t>(read32(data + 4));
    auto height = static_cast<int32_t>(read32(data + 8));
    uint16_t planes = read16(data + 12);
    uint16_t bits = read16(data + 14);
    uint32_t compression = read32(data + 16);
    uint32_t colorsUsed = read32(data + 32);
    // INT32_MIN is refused because it cannot be negated below.
    if (planes != 1 || width <= 0 || height == 0 || height == INT32_MIN)
        return false;
    int rows = height < 0 ? -height : height;
    // The product is taken in 64 bits so that it cannot overflow before the comparison.
    if (width > maxBitmapSide || rows > maxBitmapSide || int64_t(width) * rows > maxBitmapPixels)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    layout->width = width;
    layout->height = rows;
    layout->topDown = height < 0;
    layout->bits = bits;

    size_t at = headerSize;
    if (compression == BI_BITFIELDS) {
        if (bits != 16 && bits != 32)
            return false;
        // A plain info header is followed by the three masks; later headers hold them.
        size_t masksAt = headerSize == sizeof(BITMAPINFOHEADER) ? headerSize : sizeof(BITMAPINFOHEADER);
        if (masksAt + 12 > size)
            return false;
        auto red = Channel::fromMask(read32(data + masksAt));
        auto green = Channel::fromMask(read32(data + masksAt + 4));
        auto blue = Channel::fromMask(read32(data + masksAt + 8));
        uint32_t limit = bits == 16 ? 0xFFFF : 0xFFFFFFFF;
        // A 16-bit pixel has no bits above 0xFFFF for a mask to select.
        if (!red || !green || !blue || read32(data + masksAt) > limit || read32(data + masksAt + 4) > limit ||
            read32(data + masksAt + 8) > limit)
            return false;
        layout->bitfields = true;
        layout->red = *red;
        layout->green = *green;
        layout->blue = *blue;
        if (headerSize == sizeof(BITMAPINFOHEADER))
            at += 12;
    } else if (compression != BI_RGB) {
        return false;
    }

    uint64_t tableEntries = colorsUsed;
    if (bits <= 8) {
        // Zero means a full table, so 16 entries at 4 bits.
        if (tableEntries == 0)
            tableEntries = 1u << bits;
        if (tableEntries > 256)
            return false;
    }
    // Deeper bitmaps may carry a table too; the pixels follow it.
    if (tableEntries > (size - at) / 4)
        return false;
    // Indexed bitmaps get all 256 slots even when the file holds fewer colours, so a pixel index
    // past the stored table reads black instead of running off the vector.
    layout->colors.resize(bits <= 8 ? 256 : 0, 0);
    for (uint64_t i = 0; i < tableEntries; ++i) {
        const uint8_t* quad = data + at + i * 4;
        if (bits <= 8)
            layout->colors[i] = static_cast<uint32_t>(quad[2]) << 16 | static_cast<uint32_t>(quad[1]) << 8 | quad[0];
    }
    layout->tableEnd = at + static_cast<size_t>(tableEntries) * 4;
    return true;
}

uint32_t pixelColor(const Layout& layout, const uint8_t* row, int x)
{
    switch (layout.bits) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
        return layout.colors[(row[x >> 3] >> (7 - (x & 7))) & 1];
    case 4:
        // Even columns sit in the high half of the byte.
        return layout.colors[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
    case 8:
        return layout.colors[row[x]];
    case 16: {
        uint32_t value = read16(row + 2 * x);
        if (!layout.bitfields) // 5-5-5
            return Channel{10, 5}.extract(value) << 16 | Channel{5, 5}.extract(value) << 8 |
                   Channel{0, 5}.extract(value);
        return layout.red.extract(value) << 16 | layout.green.extract(value) << 8 | layout.blue.extract(value);
    }
    case 24: {
        const uint8_t* p = row + 3 * x;
        return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    }
    // Only 32 bits can arrive here, since readLayout refuses other depths.
    default: {
        uint32_t value = read32(row + 4 * x);
        if (!layout.bitfields)
            return value & 0xFFFFFF;
        return layout.red.extract(value) << 16 | layout.green.extract(value) << 8 | layout.blue.extract(value);
    }
    }
}

bool decodePixels(const Layout& layout, const uint8_t* data, size_t size, size_t offset, DecodedBitmap* out)
{
    // Rows are padded to four bytes: 10 pixels at 24 bits need 30 bytes and take (240 + 31) / 32 *
    // 4 = 32.
    uint64_t stride = (uint64_t(layout.width) * layout.bits + 31) / 32 * 4;
    uint64_t needed = stride * uint64_t(layout.height);
    // The offset is tested first so that the subtraction cannot wrap.
    if (offset > size || needed > size - offset)
        return false;
    out->width = layout.width;
    out->height = layout.height;
    out->pixels.assign(static_cast<size_t>(layout.width) * layout.height, 0);
    for (int y = 0; y < layout.height; ++y) {
        // Bottom-up bitmaps store the last row first: with three rows, output row 0 comes from
        // stored row 2.
        int stored = layout.topDown ? y : layout.height - 1 - y;
        const uint8_t* row = data + offset + stride * static_cast<uint64_t>(stored);
        uint32_t* line = out->pixels.data() + static_cast<size_t>(y) * layout.width;
        for (int x = 0; x < layout.width; ++x)
            line[x] = pixelColor(layout, row, x);
    }
    return true;
}

} // namespace

bool decodePackedDib(const uint8_t* data, size_t size, DecodedBitmap* out)
{
    Layout layout;
    if (!data || !readLayout(data, size, &layout))
        return false;
    return decodePixels(layout, data, size, layout.tableEnd, out);
}

bool decodeBmpFile(const uint8_t* data, size_t size, DecodedBitmap* out)
{
    constexpr size_t fileHeader = sizeof(BITMAPFILEHEADER);
    if (!data || size < fileHeader || data[0] != 'B' || data[1] != 'M')
        return false;
    uint32_t pixelsAt = read32(data + 10);
    Layout layout;
    if (!readLayout(data + fileHeader, size - fileHeader, &layout))
        return false;
    // The file's offset counts from its first byte, hence the added file header. A gap after the
    // table is accepted, but pixels that would overlap the headers or table are not. With a
    // 40-byte header and 256 colours the lowest offset is 14 + 40 + 1024 = 1078.
    if (pixelsAt < fileHeader + layout.tableEnd)
        return false;
    return decodePixels(layout, data, size, pixelsAt, out);
}

} // namespace wb
