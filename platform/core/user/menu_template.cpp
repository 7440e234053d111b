// The menu template: a header (version, offset to the items), then items of
// WORD flags, WORD id (not for popups) and zero-terminated UTF-16 text; a
// popup's items follow it; MF_END closes a level.
#include "menu_template.h"

#include "menus.h"

namespace wb::user {
namespace {

constexpr WORD kEnd = 0x0080;
// The bar is depth 0 and depths 0 to 8 are accepted, so a tree may have nine levels. The limit
// bounds the recursion in readItems whatever the resource holds.
constexpr int kDeepestNesting = 8;

// Keeps offset_ at or below size_, so the unsigned size_ - offset_ cannot wrap. Each check must
// therefore come before the offset moves, and a refused word() or skip() leaves the position as it
// was.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool word(WORD* value)
    {
        if (size_ - offset_ < 2)
            return false;
        *value = static_cast<WORD>(data_[offset_] | data_[offset_ + 1] << 8);
        offset_ += 2;
        return true;
    }

    bool skip(size_t bytes)
    {
        if (size_ - offset_ < bytes)
            return false;
        offset_ += bytes;
        return true;
    }

    // UTF-16 up to its terminator, as UTF-8.
    bool text(std::string* out)
    {
        for (;;) {
            WORD unit;
            if (!word(&unit))
                return false;
            if (unit == 0)
                return true;
            uint32_t code = unit;
            if (unit >= 0xD800 && unit < 0xDC00) {
                WORD low;
                if (!word(&low) || low < 0xDC00 || low >= 0xE000)
                    return false;
                // A surrogate pair carries ten bits in each half above 0x10000: D83D DE00 gives
                // 0x10000 + 0xF400 + 0x200 = 0x1F600. A half without its partner makes the whole
                // template malformed.
                code = 0x10000 + ((unit - 0xD800u) << 10) + (low - 0xDC00u);
            } else if (unit >= 0xDC00 && unit < 0xE000) {
                return false;
            }
            appendUtf8(out, code);
        }
    }

  private:
    // The first byte tells the length and each later byte carries six bits: 0xE9 becomes C3 A9.
    static void appendUtf8(std::string* out, uint32_t code)
    {
        if (code < 0x80) {
            *out += static_cast<char>(code);
        } else if (code < 0x800) {
            *out += static_cast<char>(0xC0 | code >> 6);
            *out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *out += static_cast<char>(0xE0 | code >> 12);
            *out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            *out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            *out += static_cast<char>(0xF0 | code >> 18);
            *out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            *out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            *out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
};

// Reads one level up to its MF_END item, calling itself for each popup. Running out of data first
// is a failure; the items read so far then stay in the menu for the caller to destroy.
bool readItems(Reader& reader, Menu& menu, int depth)
{
    if (depth > kDeepestNesting)
        return false;
    for (;;) {
        WORD flags;
        if (!reader.word(&flags))
            return false;
        MenuItem item;
        if (!(flags & MF_POPUP)) {
            WORD id;
            if (!reader.word(&id))
                return false;
            item.id = id;
        }
        if (!reader.text(&item.text))
            return false;
        if (flags & (MF_GRAYED | MF_DISABLED))
            item.state |= MFS_GRAYED;
        if (flags & MF_CHECKED)
            item.state |= MFS_CHECKED;
        if (flags & MF_POPUP) {
            item.popup = newMenu();
            // The item joins its parent before its popup is read, so that after a failure further
            // down destroyMenuTree reaches the half-read popup too.
            menu.items.push_back(std::move(item));
            if (!readItems(reader, *menu.items.back().popup, depth + 1))
                return false;
        } else {
            // An item with id 0 and no text counts as a separator even without the flag.
            item.separator = (flags & MF_SEPARATOR) || (item.id == 0 && item.text.empty());
            menu.items.push_back(std::move(item));
        }
        if (flags & kEnd)
            return true;
    }
}

} // namespace

Menu* parseMenuTemplate(const uint8_t* data, size_t size)
{
    Reader reader(data, size);
    WORD version, offset;
    if (!data || !reader.word(&version) || !reader.word(&offset) || version != 0 || !reader.skip(offset))
        return nullptr;
    Menu* menu = newMenu();
    if (!readItems(reader, *menu, 0)) {
        destroyMenuTree(menu);
        return nullptr;
    }
    return menu;
}

} // namespace wb::user
