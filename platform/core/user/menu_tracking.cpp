// Using the menu bar as players expect: click a title to open its popup,
// hover to move between popups, click an item to choose it; Alt or F10,
// the underlined letters, the arrows, Enter and Esc from the keyboard. The
// menu is not modal: frames go on while it is open, and nothing it takes
// reaches the game.
#include "menu_tracking.h"

#include "cursors.h"
#include "keyboard.h"
#include "menu_layout.h"
#include "menus.h"
#include "message_queue.h"

#include <cctype>

namespace wb::user {
namespace {

// One state serves all windows, since at most one menu is in use at a time. While the menu is
// closed, window is null and title and item are -1; only altArmed may still be set.
struct Tracking {
    HWND window = nullptr;
    int title = -1; // the highlighted title; -1 when the menu is closed
    bool popupOpen = false;
    int item = -1;         // the highlighted item of the open popup
    bool altArmed = false; // Alt is down and nothing else happened yet
};

Tracking tracking;

// Null when the window shows no bar or its menu handle is no longer live. The menu is looked up on
// each call and not kept in the tracking state, so a destroyed menu is noticed.
Menu* barMenu(const Window& window)
{
    return menuBarHeightOf(window) > 0 ? menuOf(window.menu) : nullptr;
}

bool tracked(const Window& window)
{
    return tracking.window == window.handle && tracking.title >= 0;
}

// The popup on screen, or null when the menu is closed, only the bar is highlighted, or the title
// has no popup. The title is checked against the bar's present item count because the state holds
// an index, not a pointer.
Menu* openPopup(const Window& window)
{
    Menu* bar = barMenu(window);
    if (!bar || !tracked(window) || !tracking.popupOpen || tracking.title >= static_cast<int>(bar->items.size()))
        return nullptr;
    return bar->items[tracking.title].popup;
}

// Call this only with a popup that openPopup returned: that call has already proved that the bar
// exists and that tracking.title is a valid index into its titles. The image is the bar's rows
// plus the client area, so both heights are added.
PopupLayout popupLayout(const Window& window, const Menu& popup)
{
    const BarLayout bar = layoutBar(*barMenu(window));
    const int imageHeight = menuBarHeightOf(window) + window.clientHeight;
    return layoutPopup(popup, bar.titles[tracking.title], window.clientWidth, imageHeight);
}

void redraw(Window& window)
{
    if (window.visible)
        presentImage(window);
}

// Changes the highlight and redraws, keeping the fields consistent: without a title there is no
// window and no popup, and without a popup there is no item. setState(window, 0, true, -1) opens
// the first popup with nothing highlighted.
void setState(Window& window, int title, bool popupOpen, int item)
{
    tracking.window = title >= 0 ? window.handle : nullptr;
    tracking.title = title;
    tracking.popupOpen = popupOpen && title >= 0;
    tracking.item = tracking.popupOpen ? item : -1;
    if (title >= 0)
        showArrow();
    redraw(window);
}

int itemCount(const Window& window)
{
    const Menu* popup = openPopup(window);
    return popup ? static_cast<int>(popup->items.size()) : 0;
}

// The next item in that direction that is not a separator (grayed items can
// be highlighted, as players know them, but not chosen).
int stepItem(const Window& window, int from, int direction)
{
    const Menu* popup = openPopup(window);
    const int count = itemCount(window);
    for (int step = 1; step <= count; ++step) {
        // Adding count * 2 keeps the sum positive before the remainder. With five items, going up
        // from 0 gives (0 - 1 + 10) % 5 = 4. With nothing highlighted, down starts at (-1 + 1 +
        // 10) % 5 = 0, and up treats -1 as 0 and so starts at 4. An empty or missing popup has
        // count 0, so the loop never divides by it.
        const int index = ((from < 0 && direction < 0 ? 0 : from) + direction * step + count * 2) % count;
        if (!popup->items[index].separator)
            return index;
    }
    // Nothing but separators, or no items at all.
    return -1;
}

void openTitle(Window& window, int title, bool highlightFirst)
{
    // stepItem finds the popup through the tracking state, so the new title must be in place
    // before setState's arguments are evaluated. Otherwise the first item would be looked up in
    // the previously open popup, or in none.
    tracking.window = window.handle;
    tracking.title = title;
    tracking.popupOpen = true;
    setState(window, title, true, highlightFirst ? stepItem(window, -1, 1) : -1);
}

void close(Window& window)
{
    if (tracking.window == window.handle) {
        // A full reset also disarms Alt, so releasing it after the menu closes does not highlight
        // the bar again.
        tracking = Tracking{};
        redraw(window);
    }
}

// Grayed items, separators and items with a popup do nothing and leave the menu open. The command
// is posted rather than sent, so the window procedure gets it from the queue, after the menu has
// closed.
void choose(Window& window, const MenuItem& item)
{
    if (!enabled(item) || item.popup)
        return;
    const UINT id = item.id;
    close(window);
    postMessage(window.handle, WM_COMMAND, id, 0);
}

// The title or item whose underlined letter is that key, -1 for none.
int withMnemonic(const Menu& menu, UINT virtualKey)
{
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const ItemText text = splitItemText(menu.items[i].text);
        // Virtual-key codes of letters and digits equal their uppercase ASCII codes, so 'f' in a
        // label matches the key 'F'. When two items share a letter, the first wins.
        if (text.mnemonic >= 0 &&
            std::toupper(static_cast<unsigned char>(text.label[text.mnemonic])) == static_cast<int>(virtualKey))
            return static_cast<int>(i);
    }
    return -1;
}

bool isLetterOrDigit(UINT virtualKey)
{
    return (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9');
}

// C++ remainders keep the sign of the dividend, hence the second step: for three titles, -1 gives
// (-1 + 3) % 3 = 2 and 3 gives 0. count must not be zero; menuTakesKey turns away an empty bar
// before the arrows get here.
int wrap(int index, int count)
{
    return (index % count + count) % count;
}

// Alt, F10, a title's letter and the arrows while the bar has the focus.
bool barKey(Window& window, const Menu& bar, UINT virtualKey)
{
    const int count = static_cast<int>(bar.items.size());
    switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT:
        // Moving along the bar only shifts the highlight; in popupKey the same arrows also open
        // the neighbour's popup.
        setState(window, wrap(tracking.title + (virtualKey == VK_LEFT ? -1 : 1), count), false, -1);
        return true;
    case VK_DOWN:
    case VK_UP:
    case VK_RETURN:
        openTitle(window, tracking.title, true);
        return true;
    case VK_ESCAPE:
    case VK_F10:
        close(window);
        return true;
    default:
        if (const int title = withMnemonic(bar, virtualKey); title >= 0)
            openTitle(window, title, true);
        return true;
    }
}

bool popupKey(Window& window, const Menu& bar, UINT virtualKey)
{
    Menu& popup = *openPopup(window);
    const int count = static_cast<int>(bar.items.size());
    switch (virtualKey) {
    case VK_UP:
    case VK_DOWN:
        setState(window, tracking.title, true, stepItem(window, tracking.item, virtualKey == VK_UP ? -1 : 1));
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        openTitle(window, wrap(tracking.title + (virtualKey == VK_LEFT ? -1 : 1), count), true);
        return true;
    case VK_RETURN:
        if (tracking.item >= 0)
            choose(window, popup.items[tracking.item]);
        return true;
    case VK_ESCAPE:
        // Back to the bar, its title still highlighted; the next Esc leaves.
        setState(window, tracking.title, false, -1);
        return true;
    case VK_F10:
        close(window);
        return true;
    default:
        if (const int item = withMnemonic(popup, virtualKey); item >= 0) {
            // The item is highlighted first, because choose ignores a grayed one and the popup
            // then stays open with that item marked.
            setState(window, tracking.title, true, item);
            choose(window, popup.items[item]);
        }
        return true;
    }
}

} // namespace

bool menuOpen(const Window& window)
{
    return tracked(window);
}

// Unlike close, this does not redraw. DestroyMenu uses it just before it detaches the menu from
// the window.
void closeMenuOf(Window& window)
{
    if (tracking.window == window.handle)
        tracking = Tracking{};
}

bool menuTakesKey(Window& window, UINT virtualKey, bool down)
{
    Menu* bar = barMenu(window);
    if (!bar || bar->items.empty())
        return false;
    if (virtualKey == VK_MENU) {
        if (down) {
            // Pressing Alt only arms the menu; the bar gets the highlight on release, if no other
            // key or mouse button came between. With a menu already open, Alt closes it instead,
            // and the release does nothing.
            tracking.altArmed = !tracked(window);
            if (tracked(window))
                close(window);
        } else if (tracking.altArmed) {
            tracking.altArmed = false;
            setState(window, 0, false, -1);
        }
        return true;
    }
    // While the menu is open it takes key releases as well, so the game does not see the end of a
    // press that it never saw begin.
    if (!down)
        return tracked(window);
    // Alt is now part of a combination such as Alt+F4, so its release must not highlight the bar.
    tracking.altArmed = false;
    if (!tracked(window)) {
        if (virtualKey == VK_F10) {
            setState(window, 0, false, -1);
            return true;
        }
        if (!keyDown(VK_MENU))
            return false;
        // Alt with a title's underlined letter opens its popup; any other key
        // with Alt goes to the window as a system key (Alt+F4 closes there).
        if (!isLetterOrDigit(virtualKey))
            return false;
        const int title = withMnemonic(*bar, virtualKey);
        if (title < 0)
            return false;
        openTitle(window, title, true);
        return true;
    }
    return tracking.popupOpen ? popupKey(window, *bar, virtualKey) : barKey(window, *bar, virtualKey);
}

bool menuTakesMouseMove(Window& window, int x, int y)
{
    Menu* bar = barMenu(window);
    if (!bar || !tracked(window))
        return false;
    const int title = hitTitle(layoutBar(*bar), x, y);
    // Once the menu is in use, passing over another title moves the highlight there, and its popup
    // opens if one was open before.
    if (title >= 0 && title != tracking.title) {
        setState(window, title, tracking.popupOpen, -1);
        return true;
    }
    if (Menu* popup = openPopup(window)) {
        int item = hitItem(popupLayout(window, *popup), x, y);
        if (item >= 0 && popup->items[item].separator)
            item = -1;
        // Redraws only when the highlight changes, not on every move within the same item.
        if (item != tracking.item)
            setState(window, tracking.title, true, item);
    }
    return true;
}

bool menuTakesButton(Window& window, MouseButton button, bool down, int x, int y)
{
    Menu* bar = barMenu(window);
    if (!bar)
        return false;
    tracking.altArmed = false;
    const int title = hitTitle(layoutBar(*bar), x, y);
    if (!tracked(window)) {
        // With the menu closed, every button event in the bar's rows is taken, even beside the
        // titles or with the right button, while events below the bar go to the game.
        if (y < 0 || y >= menuBarHeightOf(window))
            return false;
        if (down && button == MouseButton::Left && title >= 0)
            openTitle(window, title, false);
        return true;
    }
    Menu* popup = openPopup(window);
    const PopupLayout layout = popup ? popupLayout(window, *popup) : PopupLayout{};
    const int item = popup ? hitItem(layout, x, y) : -1;
    if (item >= 0) {
        // Items are chosen on release, so a player can click twice or press on a title, drag down
        // and let go over the item. The press itself is only swallowed.
        if (button == MouseButton::Left && !down)
            choose(window, popup->items[item]);
        return true;
    }
    // The popup's border belongs to no item; a click there neither chooses nor closes.
    if (popup && x >= layout.frame.left && x < layout.frame.right && y >= layout.frame.top && y < layout.frame.bottom)
        return true;
    // The release that ends the click on a title arrives here; acting on it would close the popup
    // just opened.
    if (!down)
        return true;
    // A press on the title whose popup is open falls to the else branch and closes the menu, so
    // repeated clicks toggle it. A press outside the menu closes it too, and the game does not get
    // that click.
    if (button == MouseButton::Left && title >= 0 && !(tracking.popupOpen && title == tracking.title))
        openTitle(window, title, false);
    else
        close(window);
    return true;
}

void menuChanged(HMENU)
{
    // The handle is ignored: any menu's change redraws an open popup, and with none open there is
    // nothing to refresh. findWindow gives null if the tracked window has gone.
    if (Window* window = findWindow(tracking.window); window && tracking.popupOpen)
        redraw(*window);
}

// Works from the layout alone, without opening anything or changing the highlight. Only direct
// items of the bar's popups are searched, and the points are written only on success.
bool menuCommandPoints(Window& window, UINT commandId, POINT* title, POINT* item)
{
    Menu* bar = barMenu(window);
    if (!bar)
        return false;
    const BarLayout barLayout = layoutBar(*bar);
    for (size_t t = 0; t < bar->items.size(); ++t) {
        const Menu* popup = bar->items[t].popup;
        if (!popup)
            continue;
        const PopupLayout layout =
            layoutPopup(*popup, barLayout.titles[t], window.clientWidth, menuBarHeightOf(window) + window.clientHeight);
        for (size_t i = 0; i < popup->items.size(); ++i) {
            const MenuItem& entry = popup->items[i];
            if (entry.separator || entry.popup || entry.id != commandId)
                continue;
            const RECT& titleRect = barLayout.titles[t];
            const RECT& itemRect = layout.items[i];
            *title = POINT{(titleRect.left + titleRect.right) / 2, (titleRect.top + titleRect.bottom) / 2};
            *item = POINT{(itemRect.left + itemRect.right) / 2, (itemRect.top + itemRect.bottom) / 2};
            return true;
        }
    }
    return false;
}

MenuView menuView(const Window& window)
{
    if (!tracked(window))
        return MenuView{};
    return MenuView{tracking.title, tracking.popupOpen, tracking.item};
}

void resetMenuTracking()
{
    tracking = Tracking{};
}

} // namespace wb::user
