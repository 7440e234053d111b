// Menu records: the live menus, and finding an item by command or position.
#pragma once

#include "user_state.h"

namespace wb::user {

// A new empty menu, registered as live.
Menu* newMenu();
// The item with that command anywhere in the tree, or at that position.
MenuItem* findItem(Menu* menu, UINT item, bool byPosition);
// The menu's label as drawn: '&' marks removed ("&&" is one '&'), the
// mnemonic's index in `label` (-1 without one), the key label after the tab.
struct ItemText {
    std::string label;
    int mnemonic = -1;
    std::string keyLabel;
};
ItemText splitItemText(const std::string& text);
bool enabled(const MenuItem& item);

} // namespace wb::user
