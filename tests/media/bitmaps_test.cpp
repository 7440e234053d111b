// Bitmaps into surfaces, palettes from bitmaps, colour matching and colour
// keys, on real surfaces.
#include "bmp_file.h"
#include "surfaces.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using testbmp::Picture;
using testbmp::TempFile;
using testsurfaces::makeSurface;
using testsurfaces::pixelAt;
using testsurfaces::rawAt;
using testsurfaces::release;
using testsurfaces::Surfaces;

// Red and blue differ in every entry except the last, and the first and third are each other's
// swap, so exchanged channels would show.
constexpr COLORREF four[4] = {RGB(250, 10, 10), RGB(10, 250, 10), RGB(10, 10, 250), RGB(200, 200, 40)};

Picture twoRows()
{
    Picture p;
    p.width = 4;
    p.height = 2;
    p.bits = 24;
    // The lower row has half the brightness, for example 250 becomes 125 and 10 becomes 5, so a
    // picture loaded upside down fails the pixel checks.
    for (int row = 0; row < 2; ++row)
        for (COLORREF c : four)
            p.pixels.push_back(row == 0 ? c : RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2));
    return p;
}

HBITMAP loadFile(const char* path)
{
    // Zero sizes without LR_DEFAULTSIZE keep the file's own width and height, and the DIB section
    // keeps its own colour format. The caller owns the handle and must pass it to DeleteObject.
    return static_cast<HBITMAP>(LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE));
}

class Bitmaps : public Surfaces {};

TEST_F(Bitmaps, LoadsABitmapFileIntoASurfaceOfItsSize)
{
    TempFile bmp(testbmp::file(twoRows()));
    // Width and height of 0 leave the size to the bitmap, which is why the surface is expected to
    // be 4 by 2.
    LPDIRECTDRAWSURFACE surface = loadBitmapSurface(directDraw, bmp.path(), 0, 0, nullptr);
    ASSERT_NE(surface, nullptr);
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    ASSERT_EQ(surface->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_EQ(desc.dwWidth, 4u);
    EXPECT_EQ(desc.dwHeight, 2u);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(pixelAt(surface, x, 0), four[x]);
        EXPECT_EQ(pixelAt(surface, x, 1), RGB(GetRValue(four[x]) / 2, GetGValue(four[x]) / 2, GetBValue(four[x]) / 2));
    }
    release(surface);
}

TEST_F(Bitmaps, MissingBitmapGivesNoSurfaceAndReloadFails)
{
    EXPECT_EQ(loadBitmapSurface(directDraw, "NOSUCHPOOL", 0, 0, nullptr), nullptr);
    // Set before the call so that the message reaches the captured stderr, and unset afterwards so
    // that later tests run without it.
    setenv("WOOLBLAST_DEBUG", "1", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(reloadBitmap(poolSurface, "NOSUCHPOOL", nullptr), E_FAIL);
    const std::string said = ::testing::internal::GetCapturedStderr();
    unsetenv("WOOLBLAST_DEBUG");
    EXPECT_NE(said.find("handle is null\n"), std::string::npos) << said;
}

TEST_F(Bitmaps, ReloadRefillsTheSurface)
{
    TempFile bmp(testbmp::file(twoRows()));
    LPDIRECTDRAWSURFACE surface = makeSurface(4, 2);
    // Black is in none of the picture's pixels, so the colour found later can only have come from
    // the reload.
    ASSERT_EQ(fillColor(surface, RGB(0, 0, 0), nullptr), DD_OK);
    EXPECT_EQ(reloadBitmap(surface, bmp.path(), nullptr), DD_OK);
    EXPECT_EQ(pixelAt(surface, 3, 0), four[3]);
    release(surface);
}

TEST_F(Bitmaps, CopyStretchesTheSourceRectangleOverTheWholeSurface)
{
    TempFile bmp(testbmp::file(twoRows()));
    const HBITMAP bitmap = loadFile(bmp.path());
    ASSERT_NE(bitmap, nullptr);
    LPDIRECTDRAWSURFACE surface = makeSurface(4, 2);
    // The source is two pixels wide and one high, starting at column 2 of the top row. Stretched
    // over 4 by 2, each source pixel covers two columns and both rows, so the darker lower row
    // must not appear.
    EXPECT_EQ(copyBitmap(surface, bitmap, 2, 0, 2, 1), DD_OK);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(pixelAt(surface, 0, y), four[2]);
        EXPECT_EQ(pixelAt(surface, 1, y), four[2]);
        EXPECT_EQ(pixelAt(surface, 2, y), four[3]);
        EXPECT_EQ(pixelAt(surface, 3, y), four[3]);
    }
    LPDIRECTDRAWSURFACE wide = makeSurface(8, 4);
    // A source size of 0 by 0 stands for the whole bitmap. Its 4 by 2 pixels are doubled to 8 by
    // 4, so column 7 comes from source column 3.
    EXPECT_EQ(copyBitmap(wide, bitmap, 0, 0, 0, 0), DD_OK);
    EXPECT_EQ(pixelAt(wide, 7, 0), four[3]);
    EXPECT_EQ(pixelAt(wide, 0, 0), four[0]);
    EXPECT_EQ(copyBitmap(nullptr, bitmap, 0, 0, 0, 0), E_FAIL);
    EXPECT_EQ(copyBitmap(wide, nullptr, 0, 0, 0, 0), E_FAIL);
    DeleteObject(bitmap);
    release(wide);
    release(surface);
}

TEST_F(Bitmaps, CopyWithoutTheSurfacesDeviceContextReturnsItsFailure)
{
    TempFile bmp(testbmp::file(twoRows()));
    const HBITMAP bitmap = loadFile(bmp.path());
    LPDIRECTDRAWSURFACE surface = makeSurface(4, 2);
    ASSERT_EQ(fillColor(surface, RGB(0, 0, 0), nullptr), DD_OK);
    // Injected after the fill, so the failure falls on the copy. The pixel that stays black shows
    // that nothing was drawn.
    wb::injectFault("GetDC", 0, 1);
    const HRESULT result = copyBitmap(surface, bitmap, 0, 0, 0, 0);
    EXPECT_NE(result, DD_OK);
    EXPECT_EQ(pixelAt(surface, 0, 0), RGB(0, 0, 0));
    DeleteObject(bitmap);
    release(surface);
}

// ---- Palettes ----

PALETTEENTRY cube(int i)
{
    // The index is split into three bits of red, three of green and two of blue, each scaled to 0
    // to 255 with integer division. Index 0x49 has red 2, green 2 and blue 1, giving 72, 72 and
    // 85.
    return {static_cast<BYTE>(((i >> 5) & 7) * 255 / 7), static_cast<BYTE>(((i >> 2) & 7) * 255 / 7),
            static_cast<BYTE>((i & 3) * 255 / 3), 0};
}

RGBQUAD quad(int i)
{
    // RGBQUAD stores blue first, so quad(1) is blue 4, green 7, red 10. The three channels differ
    // in every entry, which exposes a mix-up of the order.
    return {static_cast<BYTE>(i * 3 + 1), static_cast<BYTE>(i * 5 + 2), static_cast<BYTE>(i * 7 + 3), 0};
}

// Entries below `fromBitmap` come from quad(i), the rest from the cube.
void expectPalette(LPDIRECTDRAWPALETTE palette, int fromBitmap)
{
    // Takes over the caller's reference and releases it at the end, so a palette can be passed
    // straight from loadPalette.
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY entries[256];
    ASSERT_EQ(palette->GetEntries(0, 0, 256, entries), DD_OK);
    for (int i = 0; i < 256; ++i) {
        // The fields are copied by name because PALETTEENTRY begins with red where RGBQUAD begins
        // with blue.
        const PALETTEENTRY want =
            i < fromBitmap ? PALETTEENTRY{quad(i).rgbRed, quad(i).rgbGreen, quad(i).rgbBlue, 0} : cube(i);
        EXPECT_EQ(entries[i].peRed, want.peRed) << "entry " << i;
        EXPECT_EQ(entries[i].peGreen, want.peGreen) << "entry " << i;
        EXPECT_EQ(entries[i].peBlue, want.peBlue) << "entry " << i;
        EXPECT_EQ(entries[i].peFlags, 0) << "entry " << i;
    }
    palette->Release();
}

// The header's colour count and the number of table entries are separate arguments, so a picture
// can announce more colours than it holds.
Picture indexed(int bits, uint32_t coloursUsed, int tableEntries)
{
    Picture p;
    p.width = 2;
    p.height = 2;
    p.bits = bits;
    p.coloursUsed = coloursUsed;
    for (int i = 0; i < tableEntries; ++i)
        p.table.push_back(quad(i));
    // Only indices 0 and 1 are used, which fit even a 1-bit picture.
    p.indices = {0, 1, 1, 0};
    return p;
}

TEST_F(Bitmaps, PaletteIsTheColourCubeWithoutABitmap)
{
    // No name at all and a name that cannot be found give the same result: all 256 entries from
    // the cube.
    expectPalette(loadPalette(directDraw, nullptr, nullptr), 0);
    expectPalette(loadPalette(directDraw, "NOSUCHPOOL", nullptr), 0);
    EXPECT_EQ(cube(0x49).peRed, 72);
    EXPECT_EQ(cube(0x49).peBlue, 85);
}

TEST_F(Bitmaps, PaletteTakesTheColourTableOfABitmapFile)
{
    struct Case {
        const char* name;
        int bits;
        uint32_t coloursUsed;
        int tableEntries;
        int fromBitmap;
    };
    // A count of 0 in the header means the full table for the depth: 16 entries at 4 bits, 2 at 1
    // bit. A 24-bit picture has no table, so the cube fills everything.
    for (const Case& c : {Case{"4-bit, colours used 0", 4, 0, 16, 16}, Case{"8-bit, 3 colours used", 8, 3, 3, 3},
                          Case{"1-bit", 1, 0, 2, 2}, Case{"24-bit", 24, 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        Picture p = c.bits == 24 ? twoRows() : indexed(c.bits, c.coloursUsed, c.tableEntries);
        TempFile bmp(testbmp::file(p));
        expectPalette(loadPalette(directDraw, bmp.path(), nullptr), c.fromBitmap);
    }
}

TEST_F(Bitmaps, PaletteFromAFileCutShortKeepsTheCubeForWhatIsMissing)
{
    // An 8-bit header announcing 256 colours, and a file that ends after five.
    std::vector<uint8_t> bytes = testbmp::file(indexed(8, 0, 5));
    // Keeps 14 + 40 bytes of headers and 5 * 4 bytes of table, 74 in all. The pixel rows are cut
    // off too; otherwise their bytes could be read as further colours.
    bytes.resize(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 5 * sizeof(RGBQUAD));
    TempFile bmp(bytes);
    expectPalette(loadPalette(directDraw, bmp.path(), nullptr), 5);
}

TEST_F(Bitmaps, PaletteFromAResourceReadsNoFurtherThanTheResource)
{
    struct Case {
        const char* name;
        int fromBitmap;
    };
    const HMODULE module = LoadLibraryA("MediaFixture.dll");
    ASSERT_NE(module, nullptr);
    // The number beside each name is how many leading entries must come from the resource; 0 means
    // the cube alone. The module stays loaded for the whole loop because the resources live in it.
    for (const Case& c : {Case{"FOURBIT", 16}, Case{"SHORTTABLE", 3}, Case{"TOOMANY", 4}, Case{"TRUECOLOUR", 0},
                          Case{"HALFHEADER", 0}}) {
        SCOPED_TRACE(c.name);
        expectPalette(loadPalette(directDraw, c.name, module), c.fromBitmap);
    }
    FreeLibrary(module);
}

// ---- Colour matching and keys ----

TEST_F(Bitmaps, MatchColorGivesThePixelValueAndLeavesTheTopLeftPixel)
{
    struct Case {
        int bits;
        COLORREF colour;
        DWORD value;
    };
    // A COLORREF keeps red in its low byte, so RGB(1, 2, 3) is 0x030201 while the 32-bit pixel is
    // 0x010203. At 16 bits the layout is 5-6-5: full red is 31 << 11, or 0xF800, and full blue is
    // 0x001F.
    for (const Case& c :
         {Case{32, RGB(1, 2, 3), 0x010203u}, Case{32, RGB(255, 255, 255), 0xFFFFFFu},
          Case{32, RGB(0, 0, 255), 0x0000FFu}, Case{16, RGB(255, 0, 0), 0xF800u}, Case{16, RGB(0, 0, 255), 0x001Fu},
          Case{16, RGB(255, 255, 255), 0xFFFFu}, Case{16, RGB(0, 0, 0), 0x0000u}}) {
        LPDIRECTDRAWSURFACE surface = makeSurface(8, 8, c.bits);
        // The neighbour is white, so an unmasked 16-bit read would show it.
        testsurfaces::fill(surface, RGB(255, 255, 255), 1, 0, 8, 8);
        // This colour matches none of the cases, so a matched colour left behind in the corner
        // would be noticed.
        testsurfaces::fill(surface, RGB(16, 32, 64), 0, 0, 1, 1);
        const uint32_t before = rawAt(surface, 0, 0);
        EXPECT_EQ(matchColor(surface, c.colour), c.value) << c.bits << " bits, colour " << std::hex << c.colour;
        EXPECT_EQ(rawAt(surface, 0, 0), before);
        EXPECT_EQ(matchColor(surface, CLR_INVALID), before) << "CLR_INVALID only reads";
        release(surface);
    }
}

TEST_F(Bitmaps, MatchColorWithoutALockIsInvalidAndABusyLockIsRetried)
{
    LPDIRECTDRAWSURFACE surface = makeSurface(4, 4);
    // With the lock refused there is no pixel value to read, and CLR_INVALID reports that.
    wb::injectFault("Lock", 0, 1);
    EXPECT_EQ(matchColor(surface, RGB(9, 9, 9)), CLR_INVALID);
    wb::clearFaults();
    // The faults are cleared first, so this call meets only busy answers. It has to try again past
    // three of them before it can return the value.
    wb::answerLockBusy(3);
    EXPECT_EQ(matchColor(surface, RGB(9, 9, 9)), 0x090909u);
    release(surface);
}

TEST_F(Bitmaps, MatchColorPutsBackOnlyWhatItRemembered)
{
    // The first device context is refused, so nothing was written or
    // remembered: the second must not write a stale colour over the pixel.
    LPDIRECTDRAWSURFACE surface = makeSurface(4, 4);
    testsurfaces::fill(surface, RGB(16, 32, 64), 0, 0, 4, 4);
    wb::injectFault("GetDC", 0, 1);
    // Nothing could be drawn, so the read finds the fill: 16, 32 and 64 are 0x10, 0x20 and 0x40.
    EXPECT_EQ(matchColor(surface, RGB(9, 9, 9)), 0x102040u) << "the pixel as it is";
    wb::clearFaults();
    EXPECT_EQ(rawAt(surface, 0, 0), 0x102040u);
    release(surface);
}

TEST_F(Bitmaps, SourceColourKeyIsTheMatchedValue)
{
    for (int bits : {16, 32}) {
        LPDIRECTDRAWSURFACE surface = makeSurface(4, 4, bits);
        EXPECT_EQ(setSourceColorKey(surface, transparentColor), DD_OK);
        DDCOLORKEY key = {};
        ASSERT_EQ(surface->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
        // The transparent colour is expected to be pure blue, the low five bits at 16 bits and the
        // low byte at 32. Both ends of the key are equal, so it covers one value and not a range.
        const DWORD blue = bits == 16 ? 0x001Fu : 0x0000FFu;
        EXPECT_EQ(key.dwColorSpaceLowValue, blue);
        EXPECT_EQ(key.dwColorSpaceHighValue, blue);
        release(surface);
    }
}

TEST_F(Bitmaps, GamePoolLoadsWithItsColourKey)
{
    // The fixture's surface is given up first because the load puts its own surface into the same
    // global.
    release(poolSurface);
    resourceModule = LoadLibraryA("Radido.dll");
    ASSERT_NE(resourceModule, nullptr);
    sizeMode = Large;
    ASSERT_TRUE(loadGraphicsPool("GAMEPOOL"));
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    ASSERT_EQ(poolSurface->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_GE(desc.dwWidth, 640u);
    EXPECT_GE(desc.dwHeight, 1146u);
    DDCOLORKEY key = {};
    ASSERT_EQ(poolSurface->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    // Matching on the pool surface itself keeps the expected key right whatever its pixel format.
    EXPECT_EQ(key.dwColorSpaceLowValue, matchColor(poolSurface, transparentColor));
    FreeLibrary(resourceModule);
    // Cleared so that no handle to the freed library stays in the global.
    resourceModule = nullptr;
}

} // namespace
