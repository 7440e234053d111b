// The options the player switches on and off, each with its function key and
// its menu item: the keys, the menu's commands and its check marks all read
// this table.
#pragma once

#include <windows.h>

struct OptionToggle {
    WPARAM key;       // the function key that switches it
    UINT command;     // its menu item
    void (*toggle)(); // the menu is brought up to date after it
    bool (*isOn)();   // the item's check mark
};

extern const OptionToggle optionToggles[5];
