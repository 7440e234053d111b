// Where the menu bar's titles and a popup's items lie in the window's image.
// Drawing, hit-testing and the tests all use this one layout.
#pragma once

#include "user_state.h"

#include <vector>

namespace wb {
struct Font;
}

namespace wb::user {

struct BarLayout {
    std::vector<RECT> titles; // one per top-level item
};

struct PopupLayout {
    RECT frame{};            // border included
    std::vector<RECT> items; // one per item, separators included
    int labelLeft = 0;       // where item labels start
    int keyRight = 0;        // where key labels end (right-aligned)
};

BarLayout layoutBar(const Menu& menu);
PopupLayout layoutPopup(const Menu& popup, const RECT& title, int imageWidth, int imageHeight);

// Index of the title or item under the point, -1 for none.
int hitTitle(const BarLayout& bar, int x, int y);
int hitItem(const PopupLayout& popup, int x, int y);

// The menu font (null when no font is installed: text then measures by a
// fixed advance and is not drawn).
wb::Font* menuFont();
int menuTextWidth(const std::string& text);

inline constexpr int kItemHeight = 20;
inline constexpr int kSeparatorHeight = 9;
inline constexpr int kPopupBorder = 2;
inline constexpr int kCheckColumn = 22;

} // namespace wb::user
