// Bitmaps as DIB sections: LoadImageA from a module's RT_BITMAP resources or
// from a BMP file, GetObjectA and DeleteObject.
#include "dib.h"
#include "faults.h"
#include "gdi_objects.h"

#include <windows.h>

#include <cstdio>
#include <memory>

namespace wb {
namespace {

// A BMP file larger than this cannot hold a picture we accept.
constexpr long maxFileBytes = 4 * maxBitmapPixels + (1 << 16);

bool readFile(const char* path, std::vector<uint8_t>* bytes)
{
    // unique_ptr does not call its deleter on null, so a failed open needs no separate care.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rbe"), std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    long size = std::ftell(file.get());
    if (size <= 0 || size > maxFileBytes || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    bytes->resize(static_cast<size_t>(size));
    // A short read counts as failure, so the decoder never sees a partly filled buffer.
    return std::fread(bytes->data(), 1, bytes->size(), file.get()) == bytes->size();
}

bool loadResourceBitmap(HINSTANCE module, LPCSTR name, DecodedBitmap* out)
{
    HRSRC resource = FindResourceA(module, name, RT_BITMAP);
    if (!resource)
        return false;
    HGLOBAL handle = LoadResource(module, resource);
    const auto* data = handle ? static_cast<const uint8_t*>(LockResource(handle)) : nullptr;
    // A bitmap resource starts at its info header, without the file header a BMP file has, hence a
    // different decoder from the file path's.
    return data && decodePackedDib(data, SizeofResource(module, resource), out);
}

// Asked for another size, the picture is scaled to it (nearest pixel).
void scale(DecodedBitmap* bitmap, int width, int height)
{
    // A new buffer is needed because the old pixels are still being read. Both sizes must be above
    // zero.
    std::vector<uint32_t> scaled(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Rounds down: shrinking 4 rows to 2 reads rows 0 and 2, and enlarging 2 to 4 reads 0, 0,
        // 1, 1. As y stays below height, the result stays inside the source.
        int sy = static_cast<int>(int64_t(y) * bitmap->height / height);
        for (int x = 0; x < width; ++x) {
            int sx = static_cast<int>(int64_t(x) * bitmap->width / width);
            scaled[static_cast<size_t>(y) * width + x] = bitmap->pixels[static_cast<size_t>(sy) * bitmap->width + sx];
        }
    }
    bitmap->pixels = std::move(scaled);
    bitmap->width = width;
    bitmap->height = height;
}

} // namespace
} // namespace wb

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    if (type != IMAGE_BITMAP || !name || cx < 0 || cy < 0 || cx > wb::maxBitmapSide || cy > wb::maxBitmapSide)
        return nullptr;
    if (wb::faultInjected("LoadImageA"))
        return nullptr;
    wb::DecodedBitmap decoded;
    if (flags & LR_LOADFROMFILE) {
        std::vector<uint8_t> bytes;
        // An integer resource id is not a readable string, so it is turned away before readFile
        // can use it as a path.
        if (instance || IS_INTRESOURCE(name) || !wb::readFile(name, &bytes) ||
            !wb::decodeBmpFile(bytes.data(), bytes.size(), &decoded))
            return nullptr;
    } else if (!wb::loadResourceBitmap(instance, name, &decoded)) {
        return nullptr;
    }
    // Zero keeps the picture's own size, separately for each side: a 64 by 32 picture asked for as
    // 128 by 0 becomes 128 by 32.
    int width = cx ? cx : decoded.width;
    int height = cy ? cy : decoded.height;
    if (width != decoded.width || height != decoded.height)
        wb::scale(&decoded, width, height);
    auto* bitmap = new wb::BitmapObject;
    bitmap->width = decoded.width;
    bitmap->height = decoded.height;
    bitmap->pixels = std::move(decoded.pixels);
    return wb::registerObject(bitmap);
}

int GetObjectA(HANDLE object, int size, LPVOID buffer)
{
    auto* bitmap = wb::findObject<wb::BitmapObject>(object, wb::GdiKind::Bitmap);
    if (!bitmap)
        return 0;
    // A null buffer asks how much room is needed, so it is answered before size is looked at.
    if (!buffer)
        return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP)))
        return 0;
    BITMAP info{};
    info.bmWidth = bitmap->width;
    info.bmHeight = bitmap->height;
    // Four bytes a pixel need no row padding: 100 pixels take 400 bytes.
    info.bmWidthBytes = bitmap->width * 4;
    info.bmPlanes = 1;
    info.bmBitsPixel = 32;
    // Points at the object's own pixels, not a copy, so it must not be used once the bitmap is
    // deleted.
    info.bmBits = bitmap->pixels.data();
    *static_cast<BITMAP*>(buffer) = info;
    return sizeof(BITMAP);
}
