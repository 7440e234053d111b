/*
 * Works out where the bar's titles and a popup's rows lie, and which of them a point falls on. The
 * layouts are computed anew on each call from the current items and text widths, in image
 * coordinates. The hit tests take such a layout and return an index in the menu's item order, or
 * -1.
 */
#include "menu_layout.h"

#include "menus.h"
#include "text.h"

#include <algorithm>

namespace wb::user {
namespace {

constexpr int kBarLeft = 2;
constexpr int kTitlePadding = 8;
constexpr int kKeyGap = 24;
constexpr int kRightMargin = 18;
constexpr int kMenuFontCell = 15;
constexpr int kFallbackAdvance = 7;

// Right and bottom are exclusive, so neighbouring titles that share an edge never both match.
bool contains(const RECT& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

} // namespace

// Opened once and kept; a failed open is kept too, and widths then use the fallback advance.
wb::Font* menuFont()
{
    static wb::Font* font = openFont(kMenuFontCell, 400, false);
    return font;
}

int menuTextWidth(const std::string& text)
{
    if (wb::Font* font = menuFont())
        return textWidth(font, text.data(), static_cast<int>(text.size()));
    return kFallbackAdvance * static_cast<int>(text.size());
}

BarLayout layoutBar(const Menu& menu)
{
    BarLayout bar;
    int x = kBarLeft;
    for (const MenuItem& item : menu.items) {
        // With the fallback width, a 4-letter first title takes 4 * 7 + 16 = 44 pixels, from 2 to
        // 46.
        const int width = menuTextWidth(splitItemText(item.text).label) + 2 * kTitlePadding;
        bar.titles.push_back(RECT{x, 0, x + width, kMenuBarHeight});
        x += width;
    }
    return bar;
}

PopupLayout layoutPopup(const Menu& popup, const RECT& title, int imageWidth, int imageHeight)
{
    int labels = 0;
    int keys = 0;
    int height = 2 * kPopupBorder;
    for (const MenuItem& item : popup.items) {
        const ItemText text = splitItemText(item.text);
        labels = std::max(labels, menuTextWidth(text.label));
        if (!text.keyLabel.empty())
            keys = std::max(keys, menuTextWidth(text.keyLabel));
        height += item.separator ? kSeparatorHeight : kItemHeight;
    }
    const int width = 2 * kPopupBorder + kCheckColumn + labels + (keys ? kKeyGap + keys : 0) + kRightMargin;
    // A popup near the right edge opens further left, so it stays in the image.
    const int left = std::max(0, std::min<int>(title.left, imageWidth - width));
    // Hangs from the title but moves up to fit: 190 high in an image of 200, it starts no lower
    // than 10. One taller than the image starts at 0.
    const int top = std::min<int>(title.bottom, std::max(0, imageHeight - height));

    PopupLayout layout;
    layout.frame = RECT{left, top, left + width, top + height};
    layout.labelLeft = left + kPopupBorder + kCheckColumn;
    layout.keyRight = left + width - kPopupBorder - kRightMargin;
    int y = top + kPopupBorder;
    for (const MenuItem& item : popup.items) {
        const int itemHeight = item.separator ? kSeparatorHeight : kItemHeight;
        layout.items.push_back(RECT{left + kPopupBorder, y, left + width - kPopupBorder, y + itemHeight});
        y += itemHeight;
    }
    return layout;
}

int hitTitle(const BarLayout& bar, int x, int y)
{
    for (size_t i = 0; i < bar.titles.size(); ++i)
        if (contains(bar.titles[i], x, y))
            return static_cast<int>(i);
    return -1;
}

// Separators have rectangles too, so their index can be returned and the caller must tell them
// apart.
int hitItem(const PopupLayout& popup, int x, int y)
{
    for (size_t i = 0; i < popup.items.size(); ++i)
        if (contains(popup.items[i], x, y))
            return static_cast<int>(i);
    return -1;
}

} // namespace wb::user
