// The DIB decoder: every depth and layout the game's bitmaps may use, and
// the headers it must refuse without reading or allocating past its data.
#include "gfx/dib.h"
#include "dib_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using gfxtest::Dib;
using gfxtest::picture;
using gfxtest::pictureDib;

// Compares a decoded bitmap with the shared picture, pixel by pixel. The tests build a small Dib
// with pictureDib, alter its fields or bytes, serialise it with packed() or file() and hand the
// result to the decoder; a successful decode can then be checked here, a refusal by its return
// value. Pixels are expected from the top row down, without padding, as 0x00RRGGBB. With
// blackAndWhite set only pure white stays white, so yellow, 0xFFFF00, is expected as black.
void expectPicture(const wb::DecodedBitmap& bitmap, bool blackAndWhite)
{
    // A failed ASSERT leaves this helper but not the calling test. The size must match first,
    // because the loop indexes with a fixed row length of 3.
    ASSERT_EQ(bitmap.width, 3);
    ASSERT_EQ(bitmap.height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            uint32_t want = picture[y][x];
            if (blackAndWhite)
                want = want == 0xFFFFFF ? 0xFFFFFF : 0;
            EXPECT_EQ(bitmap.pixels[static_cast<size_t>(y) * 3 + x], want) << x << "," << y;
        }
}

TEST(Dib, DecodesEveryDepthAndLayout)
{
    // The same depth can have two layouts: plain 16-bit pixels are 5-5-5, bit fields make them
    // 5-6-5, and the 32-bit masks put red in the second byte. The picture's channels are 0 or 255,
    // so five bits lose nothing.
    struct Case {
        int bits;
        bool topDown;
        uint32_t compression;
    } cases[] = {
        {1, false, BI_RGB},  {4, false, BI_RGB},        {8, false, BI_RGB},  {8, true, BI_RGB},
        {16, false, BI_RGB}, {16, false, BI_BITFIELDS}, {24, false, BI_RGB}, {24, true, BI_RGB},
        {32, false, BI_RGB}, {32, true, BI_BITFIELDS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, top-down " << c.topDown << ", compression "
                                        << c.compression);
        Dib dib = pictureDib(c.bits, c.topDown, c.compression);
        wb::DecodedBitmap packed;
        // The bytes need a named vector, since the decoder gets a bare pointer into it.
        std::vector<uint8_t> resource = dib.packed();
        ASSERT_TRUE(wb::decodePackedDib(resource.data(), resource.size(), &packed));
        expectPicture(packed, c.bits == 1);
        wb::DecodedBitmap file;
        std::vector<uint8_t> bytes = dib.file();
        ASSERT_TRUE(wb::decodeBmpFile(bytes.data(), bytes.size(), &file));
        expectPicture(file, c.bits == 1);
    }
}

TEST(Dib, ShortColourTablesAndLaterHeaders)
{
    // Without a count of colours used, the table is as long as the depth allows.
    Dib dib = pictureDib(8);
    dib.header.biClrUsed = 0;
    // The six real colours keep indexes 0 to 5 and 250 fillers follow, so the pixels start 1024
    // bytes after the header.
    dib.table.resize(256, 0x123456);
    std::vector<uint8_t> bytes = dib.packed();
    wb::DecodedBitmap bitmap;
    ASSERT_TRUE(wb::decodePackedDib(bytes.data(), bytes.size(), &bitmap));
    expectPicture(bitmap, false);
    dib.table.resize(6);
    dib.header.biClrUsed = 6;

    // An index beyond the table is black, not a read past it.
    dib.pixels[0] = 200;
    bytes = dib.packed();
    ASSERT_TRUE(wb::decodePackedDib(bytes.data(), bytes.size(), &bitmap));
    // Rows are stored bottom-up, so stored byte 0 is the left pixel of the lower row: 1 * 3 + 0 =
    // 3. It was white before the change.
    EXPECT_EQ(bitmap.pixels[3], 0u);

    // A 124-byte header holds its masks itself.
    Dib v5 = pictureDib(16, false, BI_BITFIELDS);
    v5.masks.clear();
    // packed() would copy just the 40-byte header, so the longer one is laid out by hand: 40 bytes
    // of known fields, 12 of masks, zeros up to 124, then the pixels.
    std::vector<uint8_t> header(124, 0);
    v5.header.biSize = 124;
    std::memcpy(header.data(), &v5.header, sizeof(v5.header));
    uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(header.data() + 40, masks, sizeof(masks));
    header.insert(header.end(), v5.pixels.begin(), v5.pixels.end());
    ASSERT_TRUE(wb::decodePackedDib(header.data(), header.size(), &bitmap));
    expectPicture(bitmap, false);
}

TEST(Dib, RefusesImpossibleOrTruncatedHeaders)
{
    using Change = std::function<void(Dib&)>;
    // Each change is applied to a fresh, valid 8-bit picture, so one case cannot hide behind
    // another.
    struct Case {
        const char* what;
        Change change;
    } cases[] = {
        {"header size too small", [](Dib& d) { d.header.biSize = 12; }},
        {"header size past the data", [](Dib& d) { d.header.biSize = 100000; }},
        {"zero width", [](Dib& d) { d.header.biWidth = 0; }},
        {"negative width", [](Dib& d) { d.header.biWidth = -3; }},
        {"zero height", [](Dib& d) { d.header.biHeight = 0; }},
        {"most negative height", [](Dib& d) { d.header.biHeight = INT32_MIN; }},
        {"side too long", [](Dib& d) { d.header.biWidth = 100000; }},
        {"too many pixels", [](Dib& d) { d.header.biWidth = d.header.biHeight = 16000; }},
        {"a gigabyte promised by a tiny file",
         [](Dib& d) {
             // At 8 bits these sides call for 16384 * 2000 = 32,768,000 pixel bytes, while the
             // array holds 8.
             d.header.biWidth = 16384;
             d.header.biHeight = 2000;
         }},
        {"two planes", [](Dib& d) { d.header.biPlanes = 2; }},
        {"no bits", [](Dib& d) { d.header.biBitCount = 0; }},
        {"odd depth", [](Dib& d) { d.header.biBitCount = 3; }},
        {"run-length coded", [](Dib& d) { d.header.biCompression = BI_RLE8; }},
        {"unknown compression", [](Dib& d) { d.header.biCompression = 77; }},
        {"bit fields at 8 bits",
         [](Dib& d) {
             // The masks are supplied too, so the data is not short of them and the depth is what
             // rules the header out.
             d.header.biCompression = BI_BITFIELDS;
             d.masks = {1, 2, 4};
         }},
        {"more colours than the depth", [](Dib& d) { d.header.biClrUsed = 300; }},
        {"colour table cut short",
         [](Dib& d) {
             // 256 entries need 1024 bytes; the data ends after 6 * 4 = 24.
             d.header.biClrUsed = 256;
             d.pixels.clear();
         }},
        {"pixel array one byte short", [](Dib& d) { d.pixels.pop_back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dib dib = pictureDib(8);
        c.change(dib);
        std::vector<uint8_t> bytes = dib.packed();
        wb::DecodedBitmap bitmap;
        EXPECT_FALSE(wb::decodePackedDib(bytes.data(), bytes.size(), &bitmap));
        // file() computes its pixel offset from the real sizes, not from the altered fields, so
        // the file header itself stays consistent.
        std::vector<uint8_t> file = dib.file();
        EXPECT_FALSE(wb::decodeBmpFile(file.data(), file.size(), &bitmap));
    }

    struct Fields {
        const char* what;
        std::vector<uint32_t> masks;
    } fields[] = {
        {"mask with a gap", {0xF0F0, 0x07E0, 0x001F}},
        {"mask wider than 16 bits", {0x1F0000, 0x07E0, 0x001F}},
        {"masks cut off", {0xF800}},
    };
    for (const Fields& f : fields) {
        SCOPED_TRACE(f.what);
        Dib dib = pictureDib(16, false, BI_BITFIELDS);
        dib.masks = f.masks;
        // Otherwise the case with one mask would find pixel bytes where green and blue belong. Now
        // its data ends at 40 + 4 = 44 bytes.
        dib.pixels.clear();
        std::vector<uint8_t> bytes = dib.packed();
        wb::DecodedBitmap bitmap;
        EXPECT_FALSE(wb::decodePackedDib(bytes.data(), bytes.size(), &bitmap));
    }

    // The whole is 40 + 2 * 12 = 64 bytes, so the cuts 0, 7 and so on to 63 fall inside the
    // header, inside the pixels and one byte before the end.
    for (size_t cut = 0; cut < pictureDib(24).packed().size(); cut += 7) {
        std::vector<uint8_t> bytes = pictureDib(24).packed();
        bytes.resize(cut);
        wb::DecodedBitmap bitmap;
        EXPECT_FALSE(wb::decodePackedDib(bytes.data(), bytes.size(), &bitmap)) << cut;
    }
}

TEST(Dib, RefusesBrokenFileHeaders)
{
    std::vector<uint8_t> good = pictureDib(24).file();
    // The pixel offset sits at byte 10 of the file header, which is not aligned for a direct
    // 32-bit write.
    auto offBits = [](std::vector<uint8_t>& file, uint32_t value) { std::memcpy(file.data() + 10, &value, 4); };
    std::vector<uint8_t> magic = good;
    magic[0] = 'M';
    std::vector<uint8_t> pastEnd = good;
    offBits(pastEnd, static_cast<uint32_t>(good.size()));
    std::vector<uint8_t> intoHeader = good;
    // Byte 20 lies within the info header, which fills bytes 14 to 53.
    offBits(intoHeader, 20);
    std::vector<uint8_t> farAway = good;
    // Adding the 24 pixel bytes to this offset in 32 bits would wrap round to 8 and seem to fit.
    offBits(farAway, 0xFFFFFFF0u);
    wb::DecodedBitmap bitmap;
    for (auto* bytes : {&magic, &pastEnd, &intoHeader, &farAway})
        EXPECT_FALSE(wb::decodeBmpFile(bytes->data(), bytes->size(), &bitmap));
    // One byte less than the 14-byte file header.
    EXPECT_FALSE(wb::decodeBmpFile(good.data(), 13, &bitmap));
    EXPECT_TRUE(wb::decodeBmpFile(good.data(), good.size(), &bitmap));
}

} // namespace
