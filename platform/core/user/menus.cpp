// Menus as data: loading them from a module's menu resource, their items'
// states, and the window's menu.
#include "menus.h"

#include "faults.h"
#include "menu_template.h"
#include "menu_tracking.h"

#include <cstddef>
#include <map>
#include <memory>

namespace wb::user {
namespace {

// Owns every menu, popups included; handles are the records' addresses.
std::map<Menu*, std::unique_ptr<Menu>>& liveMenus()
{
    static std::map<Menu*, std::unique_ptr<Menu>> menus;
    return menus;
}

// A popup destroyed on its own leaves no dangling item behind.
void forgetPopup(Menu* popup)
{
    for (auto& [address, menu] : liveMenus())
        for (MenuItem& item : menu->items)
            if (item.popup == popup)
                item.popup = nullptr;
}

// The flags as GetMenuState reports them. A popup's item count goes into the bits from 8 up: five
// items give 0x500, or 0x510 with MF_POPUP.
UINT stateFlags(const MenuItem& item)
{
    UINT flags = item.state & (MFS_GRAYED | MFS_CHECKED);
    if (item.separator)
        flags |= MF_SEPARATOR;
    if (item.popup)
        flags |= MF_POPUP | static_cast<UINT>(item.popup->items.size()) << 8;
    return flags;
}

} // namespace

Menu* newMenu()
{
    auto menu = std::make_unique<Menu>();
    Menu* address = menu.get();
    liveMenus()[address] = std::move(menu);
    return address;
}

bool isMenu(HMENU handle)
{
    return liveMenus().count(reinterpret_cast<Menu*>(handle)) != 0;
}

// Turns a handle from the game into a record, or null if it is not a live menu. Use this rather
// than a cast, since a cast cannot tell a destroyed menu.
Menu* menuOf(HMENU handle)
{
    return isMenu(handle) ? reinterpret_cast<Menu*>(handle) : nullptr;
}

HMENU handleOf(Menu* menu)
{
    return reinterpret_cast<HMENU>(menu);
}

void destroyMenuTree(Menu* menu)
{
    auto it = liveMenus().find(menu);
    if (it == liveMenus().end())
        return;
    // The record leaves the map before its popups are destroyed, so a menu reached a second time
    // is no longer found and the recursion ends. Holding it in owned keeps its items alive for the
    // loop. A null popup is not in the map either and returns at once.
    const std::unique_ptr<Menu> owned = std::move(it->second);
    liveMenus().erase(it);
    for (MenuItem& item : owned->items)
        destroyMenuTree(item.popup);
    forgetPopup(menu);
}

// By position only this level counts, and separators and popups can be returned. By command the
// search goes depth first through all levels and skips both. The pointer leads into the items
// vector and is good only until that vector changes.
MenuItem* findItem(Menu* menu, UINT item, bool byPosition)
{
    if (!menu)
        return nullptr;
    if (byPosition)
        return item < menu->items.size() ? &menu->items[item] : nullptr;
    for (MenuItem& entry : menu->items) {
        if (!entry.popup && !entry.separator && entry.id == item)
            return &entry;
        if (MenuItem* found = findItem(entry.popup, item, false))
            return found;
    }
    return nullptr;
}

// For example, "Save && E&xit\tAlt+F4" gives the label "Save & Exit", mnemonic 8 and key label
// "Alt+F4". Only the first marked letter counts, and a lone '&' at the end stays in the label.
ItemText splitItemText(const std::string& text)
{
    ItemText split;
    const size_t tab = text.find('\t');
    const std::string label = text.substr(0, tab);
    if (tab != std::string::npos)
        split.keyLabel = text.substr(tab + 1);
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size()) {
            ++i;
            if (label[i] != '&' && split.mnemonic < 0)
                split.mnemonic = static_cast<int>(split.label.size());
        }
        split.label += label[i];
    }
    return split;
}

bool enabled(const MenuItem& item)
{
    return !(item.state & MFS_GRAYED) && !item.separator;
}

void resetMenus()
{
    liveMenus().clear();
}

} // namespace wb::user

using namespace wb::user;

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name)
{
    if (wb::faultInjected("LoadMenuA")) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Each successful call parses the resource into a tree of its own, so loading one name twice
    // gives two independent handles, each to be destroyed separately.
    HRSRC resource = FindResourceA(instance, name, RT_MENU);
    HGLOBAL loaded = resource ? LoadResource(instance, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return nullptr;
    Menu* menu = parseMenuTemplate(static_cast<const uint8_t*>(data), SizeofResource(instance, resource));
    if (!menu)
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return handleOf(menu);
}

BOOL DestroyMenu(HMENU handle)
{
    Menu* menu = menuOf(handle);
    if (!menu) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Windows let go of the menu before it is freed. A handle is an address, and a later menu
    // could be given the same one; a window still holding it would then show the wrong menu.
    for (auto& [id, window] : state().windows)
        if (window->menu == handle) {
            closeMenuOf(*window);
            window->menu = nullptr;
        }
    destroyMenuTree(menu);
    return TRUE;
}

HMENU GetMenu(HWND handle)
{
    const Window* window = findWindow(handle);
    return window && isMenu(window->menu) ? window->menu : nullptr;
}

// Returns the earlier check mark, or -1 when there is no such item. MF_UNCHECKED is zero, so
// leaving MF_CHECKED out of check clears the mark; the grayed state is kept.
DWORD CheckMenuItem(HMENU handle, UINT item, UINT check)
{
    MenuItem* entry = findItem(menuOf(handle), item, (check & MF_BYPOSITION) != 0);
    if (!entry || wb::faultInjected("CheckMenuItem"))
        return static_cast<DWORD>(-1);
    const DWORD previous = entry->state & MFS_CHECKED;
    entry->state = (entry->state & ~MFS_CHECKED) | (check & MF_CHECKED);
    menuChanged(handle);
    return previous;
}

namespace {

// The record's size, or its size from before hbmpItem, as the platform allows.
bool knownSize(const MENUITEMINFOA& info)
{
    return info.cbSize == sizeof(MENUITEMINFOA) || info.cbSize == offsetof(MENUITEMINFOA, hbmpItem);
}

} // namespace

// Only state and id can be set; a mask asking for anything else is refused. All checks come before
// the first write, so a failed call leaves the item as it was.
BOOL SetMenuItemInfoA(HMENU handle, UINT item, BOOL byPosition, LPCMENUITEMINFOA info)
{
    if (!info || !knownSize(*info) || (info->fMask & ~(MIIM_STATE | MIIM_ID))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    MenuItem* entry = findItem(menuOf(handle), item, byPosition != FALSE);
    if (!entry) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (wb::faultInjected("SetMenuItemInfoA")) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    if (info->fMask & MIIM_STATE)
        entry->state = info->fState & (MFS_GRAYED | MFS_CHECKED);
    if (info->fMask & MIIM_ID)
        entry->id = info->wID;
    menuChanged(handle);
    return TRUE;
}

BOOL GetMenuItemInfoA(HMENU handle, UINT item, BOOL byPosition, LPMENUITEMINFOA info)
{
    if (!info || !knownSize(*info) || (info->fMask & ~(MIIM_STATE | MIIM_ID))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const MenuItem* entry = findItem(menuOf(handle), item, byPosition != FALSE);
    if (!entry) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Only the fields named in the mask are written; the rest of the caller's record is untouched.
    if (info->fMask & MIIM_STATE)
        info->fState = entry->state;
    if (info->fMask & MIIM_ID)
        info->wID = entry->id;
    return TRUE;
}

UINT GetMenuState(HMENU handle, UINT item, UINT flags)
{
    const MenuItem* entry = findItem(menuOf(handle), item, (flags & MF_BYPOSITION) != 0);
    return entry ? stateFlags(*entry) : static_cast<UINT>(-1);
}
