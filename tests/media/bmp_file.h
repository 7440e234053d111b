// Small BMP pictures written by the tests: any depth up to 8 bits with a
// colour table, or 24 bits, bottom-up, as the GDI stores them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace testbmp {

struct Picture {
    int width = 0;
    int height = 0;
    int bits = 24;
    uint32_t coloursUsed = 0;
    std::vector<RGBQUAD> table;   // written as given, whatever the header says
    std::vector<uint8_t> indices; // bits <= 8: one index a pixel, row 0 at the top
    std::vector<COLORREF> pixels; // bits 24: row 0 at the top
};

template <typename T>
void put(std::vector<uint8_t>& out, const T& value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

// The DIB as a bitmap resource holds it: the info header, the colour table
// and the rows (no file header).
inline std::vector<uint8_t> dib(const Picture& p)
{
    const int stride = ((p.width * p.bits + 31) / 32) * 4;
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = p.width;
    header.biHeight = p.height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(p.bits);
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(stride * p.height);
    header.biClrUsed = p.coloursUsed;
    std::vector<uint8_t> out;
    put(out, header);
    for (const RGBQUAD& q : p.table)
        put(out, q);
    for (int row = p.height - 1; row >= 0; --row) {
        std::vector<uint8_t> line(static_cast<size_t>(stride), 0);
        for (int x = 0; x < p.width; ++x) {
            if (p.bits == 24) {
                const COLORREF c = p.pixels[static_cast<size_t>(row * p.width + x)];
                line[static_cast<size_t>(3 * x)] = GetBValue(c);
                line[static_cast<size_t>(3 * x + 1)] = GetGValue(c);
                line[static_cast<size_t>(3 * x + 2)] = GetRValue(c);
            } else {
                const uint8_t index = p.indices[static_cast<size_t>(row * p.width + x)];
                const int bit = x * p.bits;
                line[static_cast<size_t>(bit / 8)] |= static_cast<uint8_t>(index << (8 - p.bits - bit % 8));
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

inline std::vector<uint8_t> file(const Picture& p)
{
    const std::vector<uint8_t> body = dib(p);
    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42;
    header.bfSize = static_cast<DWORD>(sizeof header + body.size());
    header.bfOffBits = static_cast<DWORD>(sizeof header + sizeof(BITMAPINFOHEADER) + 4 * p.table.size());
    std::vector<uint8_t> out;
    put(out, header);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A file in the test's own temporary folder, removed with the object.
class TempFile {
  public:
    explicit TempFile(const std::vector<uint8_t>& bytes)
    {
        char pattern[] = "/tmp/woolblast-bmp-XXXXXX";
        const int fd = mkstemp(pattern);
        path_ = pattern;
        if (fd >= 0) {
            if (!bytes.empty() && write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
                path_.clear();
            close(fd);
        }
    }
    ~TempFile()
    {
        if (!path_.empty())
            std::remove(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const char* path() const { return path_.c_str(); }

  private:
    std::string path_;
};

} // namespace testbmp
