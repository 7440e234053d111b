// The gun-sight cursor and the icon as files, and both embedded in the
// program's own resources.
#include "assets/pictures_readers.h"

#include <windows.h>

#include "headless.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pictures_check;

namespace {

struct DirEntry {
    int width, height, hotX, hotY;
    size_t size, offset;
};

std::vector<DirEntry> readDirectory(const std::vector<uint8_t>& b, int type)
{
    std::vector<DirEntry> entries;
    if (b.size() < 6 || le(b, 0, 2) != 0 || int(le(b, 2, 2)) != type)
        return entries;
    size_t count = le(b, 4, 2);
    if (b.size() < 6 + 16 * count)
        return entries;
    for (size_t i = 0; i < count; ++i) {
        size_t at = 6 + 16 * i;
        DirEntry e{b[at] ? b[at] : 256,   b[at + 1] ? b[at + 1] : 256,
                   int(le(b, at + 4, 2)), int(le(b, at + 6, 2)),
                   le(b, at + 8, 4),      le(b, at + 12, 4)};
        if (e.offset + e.size <= b.size())
            entries.push_back(e);
    }
    return entries;
}

enum class Shown { Clear, Black, White, Inverted };

// One pixel of a 1-bit cursor image: the AND mask says clear, the XOR bits
// the colour.
Shown cursorPixel(const std::vector<uint8_t>& b, const DirEntry& e, int x, int y)
{
    size_t dib = e.offset, header = le(b, dib, 4);
    size_t rowBytes = 4, xorStart = dib + header + 8, andStart = xorStart + rowBytes * 32;
    size_t row = size_t(31 - y);
    bool andBit = b[andStart + row * rowBytes + size_t(x / 8)] & (0x80 >> (x % 8));
    bool xorBit = b[xorStart + row * rowBytes + size_t(x / 8)] & (0x80 >> (x % 8));
    if (andBit)
        return xorBit ? Shown::Inverted : Shown::Clear;
    return xorBit ? Shown::White : Shown::Black;
}

} // namespace

TEST(GunSightCursor, Is32By32WithItsHotSpotAtTheCentreOfTheSight)
{
    std::vector<uint8_t> b = readBytes("assets/gunsight.cur");
    std::vector<DirEntry> entries = readDirectory(b, 2);
    ASSERT_EQ(entries.size(), 1u);
    const DirEntry& e = entries[0];
    EXPECT_EQ(e.width, 32);
    EXPECT_EQ(e.height, 32);
    EXPECT_EQ(e.hotX, 15);
    EXPECT_EQ(e.hotY, 15);
    ASSERT_EQ(le(b, e.offset, 4), 40u);
    EXPECT_EQ(le(b, e.offset + 8, 4), 64u) << "image and mask together";
    ASSERT_EQ(le(b, e.offset + 14, 2), 1u) << "a 1-bit cursor";

    // A white ring outlined in black, 31 pixels across, black cross hairs
    // through the hot spot and nothing outside the sight.
    EXPECT_EQ(cursorPixel(b, e, 15, 15), Shown::Black);
    EXPECT_EQ(cursorPixel(b, e, 15, 0), Shown::Black);
    EXPECT_EQ(cursorPixel(b, e, 15, 1), Shown::White);
    EXPECT_EQ(cursorPixel(b, e, 30, 15), Shown::Black);
    EXPECT_EQ(cursorPixel(b, e, 15, 5), Shown::Black);
    EXPECT_EQ(cursorPixel(b, e, 0, 0), Shown::Clear);
    EXPECT_EQ(cursorPixel(b, e, 31, 31), Shown::Clear);
    EXPECT_EQ(cursorPixel(b, e, 15, 31), Shown::Clear);
    // Going out along the row just above the cross hair: three small black
    // circles, then the ring's black, white, black, then clear.
    std::vector<Shown> seen;
    for (int i = 1; i <= 16; ++i) {
        Shown s = cursorPixel(b, e, 15 + i, 14);
        if (seen.empty() || seen.back() != s)
            seen.push_back(s);
    }
    std::vector<Shown> expected = {Shown::Clear, Shown::Black, Shown::Clear, Shown::Black, Shown::Clear, Shown::Black,
                                   Shown::Clear, Shown::Black, Shown::White, Shown::Black, Shown::Clear};
    EXPECT_EQ(seen, expected);
}

TEST(ProgramIcon, HoldsTheThreeSizesAndTheDesktopPictures)
{
    std::vector<uint8_t> b = readBytes("assets/woolblast.ico");
    std::vector<DirEntry> entries = readDirectory(b, 1);
    ASSERT_EQ(entries.size(), 3u);
    const int sizes[] = {16, 32, 48};
    for (size_t i = 0; i < 3; ++i) {
        int size = sizes[i];
        EXPECT_EQ(entries[i].width, size);
        EXPECT_EQ(le(b, entries[i].offset + 4, 4), uint32_t(size));
        EXPECT_EQ(le(b, entries[i].offset + 8, 4), uint32_t(2 * size));
    }
    for (int size : {16, 32, 48, 64, 128, 256}) {
        std::vector<uint8_t> png = readBytes("assets/icons/woolblast-" + std::to_string(size) + ".png");
        ASSERT_GE(png.size(), 24u) << size;
        EXPECT_EQ(png[1], 'P');
        auto be = [&](size_t at) {
            return uint32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        };
        EXPECT_EQ(be(16), uint32_t(size));
        EXPECT_EQ(be(20), uint32_t(size));
    }
}

TEST(ProgramResources, CarryTheIconAndTheCursorUnderTheirIds)
{
    HMODULE self = GetModuleHandleA(nullptr);
    ASSERT_NE(self, nullptr);
    EXPECT_NE(FindResourceA(self, MAKEINTRESOURCE(101), RT_GROUP_ICON), nullptr);
    HRSRC cursor = FindResourceA(self, MAKEINTRESOURCE(102), RT_GROUP_CURSOR);
    ASSERT_NE(cursor, nullptr);
    // The group names one 32×32 cursor (its height counts image and mask).
    const uint8_t* group = static_cast<const uint8_t*>(LockResource(LoadResource(self, cursor)));
    ASSERT_NE(group, nullptr);
    ASSERT_GE(SizeofResource(self, cursor), 6u + 14u);
    EXPECT_EQ(group[4] | group[5] << 8, 1);
    EXPECT_EQ(group[6] | group[7] << 8, 32);
    EXPECT_EQ(group[8] | group[9] << 8, 64);
}

// The game's own path: LoadCursorA and LoadIconA decode them, and the shown
// cursor has its hot spot in the middle of the sight.
TEST(ProgramResources, TheGameLoadsTheCursorAndTheIcon)
{
    headless::install();
    HMODULE self = GetModuleHandleA(nullptr);
    EXPECT_NE(LoadIconA(self, MAKEINTRESOURCE(101)), nullptr);
    HCURSOR sight = LoadCursorA(self, MAKEINTRESOURCE(102));
    ASSERT_NE(sight, nullptr);
    SetCursor(sight);
    EXPECT_FALSE(headless::cursorIsArrow());
    EXPECT_EQ(headless::cursorHotX(), 15);
    EXPECT_EQ(headless::cursorHotY(), 15);
}
