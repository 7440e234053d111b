/*
 * Turns the bytes of cursor and icon resources into image ids and 32-bit pixels. A caller first
 * passes a group directory to get the id of a suitable image, loads that resource itself, then
 * passes its bytes to the matching decoder. Both decoders share decodeDib; the cursor one first
 * steps over the hot spot. Nothing is kept between calls, and sizes are checked against the
 * resource's length before the pixels or directory entries are read.
 */
#include "cursor_images.h"

#include <algorithm>
#include <cstdlib>

namespace wb::user {
namespace {

constexpr size_t kGroupHeader = 6;
constexpr size_t kGroupEntry = 14;
constexpr size_t kInfoHeader = 40;
// Also bounds a DIB's width and height, which keeps the offset arithmetic in decodeDib small.
constexpr int kLargestImage = 256;

uint16_t word(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t dword(const uint8_t* p)
{
    // The top byte is widened before its shift: as an int, a value of 0x80 or more would reach the
    // sign bit.
    return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
}

size_t rowBytes(int width, int bits)
{
    // Rows are padded to whole 32-bit units: 33 pixels at 1 bit give (33 + 31) / 32 * 4 = 8 bytes,
    // 32 pixels give 4.
    return (static_cast<size_t>(width) * bits + 31) / 32 * 4;
}

uint32_t paletteEntry(const uint8_t* table, uint32_t index)
{
    const uint8_t* entry = table + index * 4;
    // Table entries are stored blue, green, red; the fourth byte is ignored.
    return static_cast<uint32_t>(entry[2]) << 16 | entry[1] << 8 | entry[0];
}

// One pixel's colour from an uncompressed row.
uint32_t colourAt(const uint8_t* row, int x, int bits, const uint8_t* table, uint32_t tableSize, bool* alpha)
{
    switch (bits) {
    case 32: {
        const uint8_t* p = row + x * 4;
        // Set but never cleared, so a single non-zero alpha byte makes the whole image count as
        // having alpha.
        if (p[3])
            *alpha = true;
        return static_cast<uint32_t>(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
    }
    case 24: {
        const uint8_t* p = row + x * 3;
        return static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
    }
    default: {
        const int perByte = 8 / bits;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 reads byte 1 with shift 8
        // - 4 * 2 = 0, the low half.
        const uint32_t index = row[x / perByte] >> (8 - bits * (x % perByte + 1)) & ((1u << bits) - 1);
        // A short colour table may not cover every index; those pixels become black instead of
        // reading past the table.
        return index < tableSize ? paletteEntry(table, index) : 0;
    }
    }
}

bool decodeDib(const uint8_t* data, size_t size, Cursor* out)
{
    if (size < kInfoHeader || dword(data) < kInfoHeader || dword(data) > size)
        return false;
    const auto width = static_cast<int32_t>(dword(data + 4));
    const auto doubledHeight = static_cast<int32_t>(dword(data + 8));
    const int bits = word(data + 14);
    const uint32_t compression = dword(data + 16);
    // The stored height counts the colour rows and the mask rows together, so 64 means a 32-row
    // image. Negative heights fail the check below.
    const int height = doubledHeight / 2;
    if (width <= 0 || width > kLargestImage || height <= 0 || height > kLargestImage || compression != 0)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    uint32_t tableSize = 0;
    if (bits <= 8) {
        const uint32_t used = dword(data + 32);
        // Zero or an oversized count means the full table, 256 entries at 8 bits.
        tableSize = used && used < (1u << bits) ? used : 1u << bits;
    }
    const size_t tableOffset = dword(data);
    const size_t xorOffset = tableOffset + tableSize * 4;
    const size_t xorRow = rowBytes(width, bits);
    const size_t andOffset = xorOffset + xorRow * height;
    const size_t andRow = rowBytes(width, 1);
    // The mask comes last, so this one check covers the colour table, the colour rows and the
    // mask.
    if (andOffset + andRow * height > size)
        return false;

    out->width = width;
    out->height = height;
    out->argb.assign(static_cast<size_t>(width) * height, 0);
    bool alpha = false;
    // Mask bits are kept until the whole image is read, because only then is it known whether
    // alpha replaces them.
    std::vector<bool> masked(out->argb.size());
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const uint8_t* colours = data + xorOffset + xorRow * (height - 1 - y);
        const uint8_t* mask = data + andOffset + andRow * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(y) * width + x;
            out->argb[at] = colourAt(colours, x, bits, data + tableOffset, tableSize, &alpha);
            masked[at] = mask[x / 8] >> (7 - x % 8) & 1;
        }
    }
    // Images with an alpha channel carry their own transparency; the others
    // are opaque where the AND mask is clear, and where it is set and the
    // colour would invert the screen (shown as that colour).
    for (size_t at = 0; at < out->argb.size(); ++at) {
        uint32_t& pixel = out->argb[at];
        if (alpha)
            continue;
        // A masked black pixel becomes 0, while a masked white one becomes opaque 0xFFFFFFFF.
        // 32-bit images whose alpha bytes are all zero take this path too.
        const bool transparent = masked[at] && (pixel & 0xFFFFFF) == 0;
        pixel = transparent ? 0 : (pixel & 0xFFFFFF) | 0xFF000000u;
    }
    return true;
}

} // namespace

// Scans the directory once, keeping the best entry so far. With 16, 32 and 48 pixel images and 32
// wanted, a cursor gets the 32 and an icon the 48. Comparisons are strict, so the earlier entry
// wins a full tie, as do sizes equally far from the wanted one.
int pickGroupImage(const uint8_t* data, size_t size, bool cursor, int wantedSize)
{
    if (!data || size < kGroupHeader || word(data) != 0 || word(data + 2) != (cursor ? 2 : 1))
        return -1;
    const size_t count = word(data + 4);
    if (size < kGroupHeader + count * kGroupEntry)
        return -1;
    int best = -1;
    int bestSize = 0;
    int bestBits = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + kGroupHeader + i * kGroupEntry;
        // An icon's width is a single byte, where 0 stands for 256; a cursor's is a 16-bit word.
        const int imageSize = cursor ? word(entry) : (entry[0] ? entry[0] : kLargestImage);
        const int bits = word(entry + 6);
        const int id = word(entry + 12);
        bool better;
        if (best < 0)
            better = true;
        else if (imageSize != bestSize)
            better = cursor ? std::abs(imageSize - wantedSize) < std::abs(bestSize - wantedSize) : imageSize > bestSize;
        else
            better = bits > bestBits;
        if (better) {
            best = id;
            bestSize = imageSize;
            bestBits = bits;
        }
    }
    return best;
}

std::vector<int> iconGroupImages(const uint8_t* data, size_t size)
{
    if (!data || size < kGroupHeader || word(data) != 0 || word(data + 2) != 1)
        return {};
    const size_t count = word(data + 4);
    if (size < kGroupHeader + count * kGroupEntry)
        return {};
    struct Image {
        int size;
        int bits;
        int id;
    };
    std::vector<Image> images;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + kGroupHeader + i * kGroupEntry;
        const Image image{entry[0] ? entry[0] : kLargestImage, word(entry + 6), word(entry + 12)};
        auto same = std::find_if(images.begin(), images.end(), [&](const Image& kept) { return kept.size == image.size; });
        // The kept entry is replaced in place, so each size appears once. On equal depth the first
        // stays, as in pickGroupImage, so the first id returned here is the one that function
        // picks for an icon.
        if (same == images.end())
            images.push_back(image);
        else if (image.bits > same->bits)
            *same = image;
    }
    std::sort(images.begin(), images.end(), [](const Image& a, const Image& b) { return a.size > b.size; });
    std::vector<int> ids;
    for (const Image& image : images)
        ids.push_back(image.id);
    return ids;
}

bool decodeCursorImage(const uint8_t* data, size_t size, Cursor* out)
{
    // The first four bytes are the hot spot, two 16-bit words; the DIB follows them.
    if (!data || size < 4 || !decodeDib(data + 4, size - 4, out))
        return false;
    out->hotX = word(data);
    out->hotY = word(data + 2);
    // A hot spot outside the image rejects the cursor, though `out` has been filled by then.
    return out->hotX < out->width && out->hotY < out->height;
}

bool decodeIconImage(const uint8_t* data, size_t size, Cursor* out)
{
    if (!data || !decodeDib(data, size, out))
        return false;
    // Icons store no hot spot, so the centre is used: 16, 16 for a 32 by 32 image.
    out->hotX = out->width / 2;
    out->hotY = out->height / 2;
    return true;
}

} // namespace wb::user
