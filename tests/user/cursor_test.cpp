// Cursors and icons: the group directories, the images' masks and rows, the
// program's own gun sight and icon, and which cursor shows where.
#include "user_fixture.h"

#include "headless.h"
#include "user/cursor_images.h"

#include <array>

namespace {

using wb::user::Cursor;

// Resource data is little-endian, so the low byte goes first: 0x1234 becomes 34 12.
void put16(std::vector<uint8_t>& bytes, unsigned value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

// The low half goes first, which keeps all four bytes in little-endian order.
void put32(std::vector<uint8_t>& bytes, uint32_t value)
{
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}

// Builds the 40-byte BITMAPINFOHEADER that comes before an image's pixels. The fields up to the
// bit count take 16 bytes.
std::vector<uint8_t> infoHeader(int width, int height, int bits)
{
    std::vector<uint8_t> bytes;
    put32(bytes, 40);
    put32(bytes, static_cast<uint32_t>(width));
    put32(bytes, static_cast<uint32_t>(height * 2)); // colours and mask
    put16(bytes, 1);
    put16(bytes, static_cast<unsigned>(bits));
    // Six zero fields of 4 bytes fill the remaining 24 bytes: compression, image size, two
    // resolutions and two colour counts. Zero compression means plain pixels.
    for (int i = 0; i < 6; ++i)
        put32(bytes, 0);
    return bytes;
}

// A 4x2 monochrome cursor with its hot spot at (1, 1). Top row: white,
// transparent, black, inverting; bottom row all black.
std::vector<uint8_t> monochromeCursor()
{
    std::vector<uint8_t> bytes;
    // A cursor resource begins with its hot spot, x then y, ahead of the header. Offsets into the
    // header are therefore 4 more than in an icon.
    put16(bytes, 1);
    put16(bytes, 1);
    const auto header = infoHeader(4, 2, 1);
    bytes.insert(bytes.end(), header.begin(), header.end());
    put32(bytes, 0x000000); // palette: black, white
    put32(bytes, 0xFFFFFF);
    // Colour rows, bottom row first, 4 bytes a row.
    for (uint8_t row : {uint8_t(0x00), uint8_t(0x90)}) {
        // The highest bit is the leftmost pixel. The top row's 0x90 is 1001, so pixels 0 and 3 are
        // white and the others black. The three zero bytes pad the row to 4.
        bytes.push_back(row);
        bytes.insert(bytes.end(), 3, 0);
    }
    // Mask rows.
    for (uint8_t row : {uint8_t(0x00), uint8_t(0x50)}) {
        // A set mask bit lets the screen through. The top row's 0x50 is 0101, so pixel 1 (black,
        // masked) is transparent and pixel 3 (white, masked) inverts, while pixels 0 and 2 stay
        // solid.
        bytes.push_back(row);
        bytes.insert(bytes.end(), 3, 0);
    }
    return bytes;
}

// Builds a group directory: a 6-byte header with a kind of 1 for icons or 2 for cursors, then 14
// bytes for each entry. The two kinds store their sizes differently, so a reader has to check the
// kind before it reads an entry.
std::vector<uint8_t> group(bool cursor, const std::vector<std::array<int, 3>>& entries) // size, bits, id
{
    std::vector<uint8_t> bytes;
    put16(bytes, 0);
    put16(bytes, cursor ? 2 : 1);
    put16(bytes, static_cast<unsigned>(entries.size()));
    for (const auto& [size, bits, id] : entries) {
        if (cursor) {
            put16(bytes, static_cast<unsigned>(size));
            // Cursor sizes are words, and the height counts the colour rows and the mask rows
            // together, so 32 is stored as 32 by 64.
            put16(bytes, static_cast<unsigned>(size * 2));
        } else {
            // Icon sizes have one byte each, which cannot hold 256, so 0 stands for it.
            bytes.push_back(static_cast<uint8_t>(size == 256 ? 0 : size));
            bytes.push_back(static_cast<uint8_t>(size == 256 ? 0 : size));
            bytes.push_back(0);
            bytes.push_back(0);
        }
        put16(bytes, 1);
        put16(bytes, static_cast<unsigned>(bits));
        put32(bytes, 0);
        put16(bytes, static_cast<unsigned>(id));
    }
    return bytes;
}

TEST(CursorImages, MonochromeMasksAndBottomUpRows)
{
    const auto bytes = monochromeCursor();
    Cursor cursor;
    ASSERT_TRUE(wb::user::decodeCursorImage(bytes.data(), bytes.size(), &cursor));
    EXPECT_EQ(cursor.width, 4);
    EXPECT_EQ(cursor.height, 2);
    EXPECT_EQ(cursor.hotX, 1);
    EXPECT_EQ(cursor.hotY, 1);
    // Decoded rows run from the top down, so indices 0 to 3 are the row that was stored second.
    EXPECT_EQ(cursor.argb[0], 0xFFFFFFFFu); // white
    EXPECT_EQ(cursor.argb[1], 0x00000000u); // transparent
    EXPECT_EQ(cursor.argb[2], 0xFF000000u); // black
    EXPECT_EQ(cursor.argb[3], 0xFFFFFFFFu); // inverting, shown as its colour
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(cursor.argb[4 + x], 0xFF000000u);
}

TEST(CursorImages, AlphaImagesKeepTheirAlpha)
{
    auto bytes = infoHeader(2, 1, 32);
    put32(bytes, 0x80FF0000); // half-transparent red
    put32(bytes, 0xFF00FF00); // green
    put32(bytes, 0xC0000000); // mask: both set, ignored with alpha
    Cursor icon;
    // An icon image has no hot spot, so its data starts directly with the header.
    ASSERT_TRUE(wb::user::decodeIconImage(bytes.data(), bytes.size(), &icon));
    EXPECT_EQ(icon.argb[0], 0x80FF0000u);
    EXPECT_EQ(icon.argb[1], 0xFF00FF00u);
}

TEST(CursorImages, RefusesMalformedImages)
{
    const auto good = monochromeCursor();
    auto compressed = good;
    // In these edits the 4 steps over the hot spot and the rest is an offset into the header: 16
    // is the compression, 5 the second byte of the width, 14 the bit count and 1 the second byte
    // of the header size.
    compressed[4 + 16] = 1;
    auto wide = good;
    wide[4 + 5] = 0x10; // 4096 pixels wide
    auto oddBits = good;
    oddBits[4 + 14] = 3;
    auto bigHeader = good;
    bigHeader[4 + 1] = 0x10;
    auto hotSpotOutside = good;
    // A hot spot at x = 9 lies beyond an image 4 pixels wide.
    hotSpotOutside[0] = 9;
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"compressed", compressed},
        {"too wide", wide},
        {"bit count", oddBits},
        {"header size", bigHeader},
        {"hot spot outside", hotSpotOutside},
        {"nothing", {}},
    };
    // Apart from the empty one, each case spoils one thing in an image that decodes in the test
    // above, so a refusal can be laid to that change.
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        Cursor cursor;
        EXPECT_FALSE(wb::user::decodeCursorImage(bytes.data(), bytes.size(), &cursor));
    }
}

TEST(CursorImages, PicksTheBestImageOfAGroup)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool cursor;
        int id;
    };
    // A cursor is chosen by nearness to the wanted size, so 32 beats 16 and 48. An icon is chosen
    // by size first and depth second, whatever size is asked for: id 3 beats id 2 because both are
    // 48 wide but it has 32 bits against 8. The result is -1 when there is nothing to pick or the
    // group is of the other kind.
    const Case cases[] = {
        {"cursor nearest 32", group(true, {{16, 1, 1}, {48, 1, 2}, {32, 1, 3}}), true, 3},
        {"icon largest, deepest", group(false, {{16, 32, 1}, {48, 8, 2}, {48, 32, 3}, {32, 32, 4}}), false, 3},
        {"icon of 256", group(false, {{48, 32, 1}, {256, 32, 2}}), false, 2},
        {"empty", group(false, {}), false, -1},
        {"wrong kind", group(false, {{32, 32, 1}}), true, -1},
        {"truncated", std::vector<uint8_t>(8, 0), false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wb::user::pickGroupImage(c.bytes.data(), c.bytes.size(), c.cursor, 32), c.id);
    }
}

TEST(CursorImages, NamesEverySizeOfAnIconGroupLargestFirst)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<int> ids;
    };
    // Each size appears once, by its deepest image. In the first case id 3 wins over 2 at 48 and
    // id 1 over 5 at 16, which leaves 48, 32, 16 as ids 3, 4, 1. A group that cannot be used gives
    // an empty list.
    const Case cases[] = {
        {"one a size, deepest", group(false, {{16, 32, 1}, {48, 8, 2}, {48, 32, 3}, {32, 32, 4}, {16, 4, 5}}),
         {3, 4, 1}},
        {"256 stored as 0", group(false, {{48, 32, 1}, {256, 32, 2}}), {2, 1}},
        {"a cursor group", group(true, {{32, 1, 1}}), {}},
        {"truncated", std::vector<uint8_t>(8, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wb::user::iconGroupImages(c.bytes.data(), c.bytes.size()), c.ids);
    }
}

class Cursors : public UserTest {};

TEST_F(Cursors, TheProgramsGunSightAndIcon)
{
    HCURSOR gunSight = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(102));
    ASSERT_NE(gunSight, nullptr);
    // Loading the same cursor again must return the same handle, not a second copy.
    EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(102)), gunSight);
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(101));
    ASSERT_NE(icon, nullptr);
    // An id the program has no cursor for gives null.
    EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(5)), nullptr);

    SetCursor(gunSight);
    EXPECT_FALSE(headless::cursorIsArrow());
    EXPECT_EQ(headless::cursorHotX(), 15);
    EXPECT_EQ(headless::cursorHotY(), 15);
}

TEST_F(Cursors, TheClassIconIsTheWindowsIcon)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = recordingProc;
    windowClass.lpszClassName = "WithIcon";
    // The window is given no icon of its own, so the widths checked below come from the class.
    windowClass.hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(101));
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND window = CreateWindowExA(0, "WithIcon", "Woolblast", WS_POPUP | WS_CAPTION, 0, 0, 64, 64, nullptr, nullptr,
                                  nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    // Every size of the group, largest first, for the desktop to choose from.
    EXPECT_EQ(headless::mainWindowState().iconWidths, (std::vector<int>{48, 32, 16}));
}

TEST_F(Cursors, TheClassCursorShowsOverTheClientAreaOnly)
{
    HWND window = makeWindow(640, 480, smallMenu());
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR gunSight = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(102));
    // SetClassLongPtrA returns the value it replaces: 0 while the class has no cursor, then the
    // arrow when the gun sight takes its place.
    EXPECT_EQ(SetClassLongPtrA(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(arrow)), 0u);
    EXPECT_EQ(SetClassLongPtrA(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(gunSight)),
              reinterpret_cast<ULONG_PTR>(arrow));
    // Mouse positions are in client coordinates, so a negative y lies above the client area.
    headless::moveMouse(300, 200);
    EXPECT_FALSE(headless::cursorIsArrow());
    headless::moveMouse(300, -5); // the menu bar
    EXPECT_TRUE(headless::cursorIsArrow());
    // Coming back into the client area must bring the class's cursor back without another call
    // from the program.
    headless::moveMouse(300, 5);
    EXPECT_FALSE(headless::cursorIsArrow());
    SetClassLongPtrA(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(arrow));
    // SetCursor shows the arrow at once. The move that follows checks that the class's cursor, now
    // also the arrow, does not bring the gun sight back.
    SetCursor(arrow);
    EXPECT_TRUE(headless::cursorIsArrow());
    headless::moveMouse(310, 5);
    EXPECT_TRUE(headless::cursorIsArrow());
}

} // namespace
