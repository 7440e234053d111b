// Small DIBs built byte by byte, as packed resources or BMP files.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace gfxtest {

// The four parts are written out in the order they are declared. The caller keeps them consistent:
// the header must already describe the masks, table and row length, since neither packed() nor
// file() checks or corrects it.
struct Dib {
    BITMAPINFOHEADER header{};
    std::vector<uint32_t> masks; // written after a plain info header
    std::vector<uint32_t> table; // 0x00RRGGBB, written as RGBQUADs
    std::vector<uint8_t> pixels; // rows as stored, each padded to 4 bytes

    std::vector<uint8_t> packed() const
    {
        std::vector<uint8_t> out(sizeof(header));
        std::memcpy(out.data(), &header, sizeof(header));
        for (uint32_t mask : masks)
            put32(&out, mask);
        // The low byte goes first, so 0x00RRGGBB comes out as blue, green, red, zero: red,
        // 0xFF0000, becomes the bytes 00 00 FF 00.
        for (uint32_t color : table) {
            out.push_back(static_cast<uint8_t>(color));
            out.push_back(static_cast<uint8_t>(color >> 8));
            out.push_back(static_cast<uint8_t>(color >> 16));
            out.push_back(0);
        }
        out.insert(out.end(), pixels.begin(), pixels.end());
        return out;
    }

    std::vector<uint8_t> file() const
    {
        std::vector<uint8_t> body = packed();
        BITMAPFILEHEADER head{};
        head.bfType = 0x4D42;
        head.bfSize = static_cast<DWORD>(sizeof(head) + body.size());
        // The pixels come last, so whatever is not pixels lies before them. pictureDib(24) has 24
        // pixel bytes after two headers of 14 and 40, which puts the offset at 54 in a file of 78
        // bytes.
        head.bfOffBits = static_cast<DWORD>(sizeof(head) + body.size() - pixels.size());
        // Sized once and filled by copies: growing a 14-byte vector by the body trips GCC 12's
        // bounds warning at -O3.
        std::vector<uint8_t> out(sizeof(head) + body.size());
        std::memcpy(out.data(), &head, sizeof(head));
        std::memcpy(out.data() + sizeof(head), body.data(), body.size());
        return out;
    }

    static void put32(std::vector<uint8_t>* out, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out->push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
};

// The picture every format encodes: three columns, two rows.
constexpr uint32_t picture[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0xFFFF00}};

// `picture` at the given depth, bottom-up unless topDown.
inline Dib pictureDib(int bits, bool topDown = false, uint32_t compression = BI_RGB)
{
    Dib dib;
    dib.header.biSize = sizeof(BITMAPINFOHEADER);
    dib.header.biWidth = 3;
    dib.header.biHeight = topDown ? -2 : 2;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = static_cast<WORD>(bits);
    dib.header.biCompression = compression;
    if (bits <= 8)
        dib.table = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFF00};
    // This replaces the six-colour table set just above, so it has to come after it and before the
    // count is taken.
    if (bits == 1)
        dib.table = {0x000000, 0xFFFFFF};
    // The count is needed because a zero would mean a full table, 256 entries at 8 bits, where six
    // are written.
    if (bits <= 8)
        dib.header.biClrUsed = static_cast<DWORD>(dib.table.size());
    // The 32-bit masks deliberately differ from the plain blue-first layout, so a reader that
    // ignores them gets wrong colours.
    if (compression == BI_BITFIELDS)
        dib.masks = bits == 16 ? std::vector<uint32_t>{0xF800, 0x07E0, 0x001F}
                               : std::vector<uint32_t>{0x0000FF00, 0x00FF0000, 0xFF000000};
    // Rows round up to whole 4-byte units: at 24 bits, 72 bits take 12 bytes; at 16 bits, 48 bits
    // take 8, two of them padding.
    int stride = (3 * bits + 31) / 32 * 4;
    for (int stored = 0; stored < 2; ++stored) {
        int y = topDown ? stored : 1 - stored;
        std::vector<uint8_t> row(static_cast<size_t>(stride), 0);
        for (int x = 0; x < 3; ++x) {
            uint32_t c = picture[y][x];
            uint32_t r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
            int index = 0;
            for (size_t i = 0; i < dib.table.size(); ++i)
                if (dib.table[i] == c)
                    index = static_cast<int>(i);
            // The leftmost pixel is the top bit. Colours other than white become 0, so the lower
            // row of white, black and yellow is stored as 0x80.
            if (bits == 1)
                row[0] |= static_cast<uint8_t>((c == 0xFFFFFF ? 1 : 0) << (7 - x));
            else if (bits == 4)
                row[x / 2] |= static_cast<uint8_t>(index << (x % 2 ? 0 : 4));
            else if (bits == 8)
                row[x] = static_cast<uint8_t>(index);
            else if (bits == 16) {
                // Without masks 16 bits mean 5-5-5, with them 5-6-5: yellow is 0x7FE0 in the first
                // and 0xFFE0 in the second.
                uint32_t v = compression == BI_BITFIELDS ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
                                                         : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
                row[2 * x] = static_cast<uint8_t>(v);
                row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
            } else if (bits == 24) {
                row[3 * x] = static_cast<uint8_t>(b);
                row[3 * x + 1] = static_cast<uint8_t>(g);
                row[3 * x + 2] = static_cast<uint8_t>(r);
            } else {
                uint32_t v = compression == BI_BITFIELDS ? r << 8 | g << 16 | b << 24 : c;
                for (int i = 0; i < 4; ++i)
                    row[4 * x + i] = static_cast<uint8_t>(v >> (8 * i));
            }
        }
        dib.pixels.insert(dib.pixels.end(), row.begin(), row.end());
    }
    return dib;
}

} // namespace gfxtest
