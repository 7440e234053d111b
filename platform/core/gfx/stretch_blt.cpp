// StretchBlt and BitBlt between device contexts: nearest-pixel scaling,
// colours converted into the destination's format (at 8 bits to the nearest
// colour of the palette in use).
#include "faults.h"
#include "gdi_objects.h"
#include "pixel_format.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// At 8 bits the nearest palette entry is costly: remember each colour's.
class PixelConverter {
  public:
    // The converter lives for a single StretchBlt call, so the colours it remembers can't go stale
    // when a palette changes between calls.
    explicit PixelConverter(const wb::Canvas& dest) : dest_(dest) {}
    uint32_t operator()(uint32_t xrgb)
    {
        if (dest_.bitsPerPixel == 32)
            return xrgb;
        int red = (xrgb >> 16) & 0xFF, green = (xrgb >> 8) & 0xFF, blue = xrgb & 0xFF;
        if (dest_.bitsPerPixel == 16)
            return wb::rgb565(red, green, blue);
        // try_emplace looks up and inserts in one step; the search through the palette runs only
        // when the colour was not there yet.
        auto [slot, added] = nearest_.try_emplace(xrgb, 0);
        if (added)
            slot->second = wb::nearestPaletteIndex(dest_.palette, red, green, blue);
        return slot->second;
    }

  private:
    wb::Canvas dest_;
    std::unordered_map<uint32_t, uint8_t> nearest_;
};

} // namespace

BOOL StretchBlt(HDC dest, int xDest, int yDest, int wDest, int hDest, HDC src, int xSrc, int ySrc, int wSrc, int hSrc,
                DWORD rop)
{
    wb::DeviceContext* to = wb::findContext(dest);
    wb::DeviceContext* from = wb::findContext(src);
    // Negative sizes are refused, so there is no mirroring, and SRCCOPY is the one raster
    // operation accepted.
    if (!to || !from || rop != SRCCOPY || wDest < 0 || hDest < 0 || wSrc < 0 || hSrc < 0)
        return FALSE;
    if (wb::faultInjected("StretchBlt"))
        return FALSE;
    wb::Canvas out = to->canvas();
    wb::Canvas in = from->canvas();
    if (!out.pixels || !in.pixels)
        return FALSE;
    // An empty rectangle counts as success; returning here also keeps zero out of the divisions
    // below.
    if (wDest == 0 || hDest == 0 || wSrc == 0 || hSrc == 0)
        return TRUE;
    // Only the part of the destination that lies on the canvas is visited.
    int64_t firstColumn = std::max<int64_t>(0, -int64_t(xDest));
    // The clip is worked in 64 bits so that extreme coordinates can't overflow. With xDest -5 and
    // wDest 20, columns 5 to 19 are visited.
    int64_t endColumn = std::min<int64_t>(wDest, int64_t(out.width) - xDest);
    int64_t firstRow = std::max<int64_t>(0, -int64_t(yDest));
    int64_t endRow = std::min<int64_t>(hDest, int64_t(out.height) - yDest);
    if (firstColumn >= endColumn || firstRow >= endRow)
        return TRUE;
    PixelConverter convert(out);
    // Source columns are the same for every row, so they are worked out once.
    std::vector<int64_t> columns;
    columns.reserve(static_cast<size_t>(endColumn - firstColumn));
    // Each destination pixel samples the source under its centre. Stretching 2 pixels to 4 gives
    // offsets 0, 0, 1, 1; shrinking 100 to 50 gives 1, 3, 5 and so on.
    for (int64_t dx = firstColumn; dx < endColumn; ++dx)
        columns.push_back(xSrc + (dx * 2 + 1) * wSrc / (int64_t(wDest) * 2));
    for (int64_t dy = firstRow; dy < endRow; ++dy) {
        int y = static_cast<int>(yDest + dy);
        int64_t sy = ySrc + (dy * 2 + 1) * hSrc / (int64_t(hDest) * 2);
        // Where the source lies outside its canvas, the destination keeps its old pixels. Columns
        // follow the same rule below.
        if (sy < 0 || sy >= in.height)
            continue;
        for (int64_t dx = firstColumn; dx < endColumn; ++dx) {
            int64_t sx = columns[static_cast<size_t>(dx - firstColumn)];
            if (sx < 0 || sx >= in.width)
                continue;
            uint32_t color =
                wb::xrgbFromPixel(in.bitsPerPixel, in.get(static_cast<int>(sx), static_cast<int>(sy)), in.palette);
            out.put(static_cast<int>(xDest + dx), y, convert(color));
        }
    }
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int x1, int y1, DWORD rop)
{
    return StretchBlt(dest, x, y, cx, cy, src, x1, y1, cx, cy, rop);
}
