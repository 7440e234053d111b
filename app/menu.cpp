#include "app/menu.h"

#include "app/option_toggles.h"
#include "game/weapons.h"
#include "res/resource_ids.h"
#include "state/globals.h"
#include "state/size_modes.h"

namespace {

void setChecked(HMENU menu, UINT commandId, bool checked)
{
    CheckMenuItem(menu, commandId, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// Checks the chosen row's item of a table and clears the others'; a chosen
// number past the table checks none.
template <typename Row, size_t count>
void checkOneOf(HMENU menu, const Row (&rows)[count], unsigned chosen)
{
    for (const Row& row : rows)
        setChecked(menu, row.command, false);
    if (chosen < count)
        setChecked(menu, rows[chosen].command, true);
}

void updateGameItems(HMENU menu)
{
    bool startEnabled = true;
    bool endEnabled = false;
    bool aboutEnabled = true;
    switch (gamePhase) {
    case AboutShown:
        aboutEnabled = false;
        break;
    case StartRequested:
        startEnabled = false;
        break;
    case Playing:
        startEnabled = false;
        endEnabled = true;
        break;
    default:
        break;
    }
    setMenuItemEnabled(menu, IDM_START_GAME, startEnabled);
    setMenuItemEnabled(menu, IDM_END_GAME, endEnabled);
    setMenuItemEnabled(menu, IDM_ABOUT, aboutEnabled);
}

} // namespace

// Replaces the item's whole state, its check mark included, so the check
// marks are set after the enabled states.
void setMenuItemEnabled(HMENU menu, UINT commandId, bool enabled)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    info.fState = enabled ? MFS_ENABLED : MFS_GRAYED;
    SetMenuItemInfoA(menu, commandId, FALSE, &info);
}

void updateMenu(HMENU menu)
{
    if (!menu)
        menu = GetMenu(mainWindow);
    if (!menu)
        return;
    // Never re-enabled here: a rebuilt window's fresh menu starts enabled.
    if (!soundAvailable)
        setMenuItemEnabled(menu, IDM_SOUND_EFFECTS, false);
    updateGameItems(menu);
    for (const OptionToggle& option : optionToggles)
        setChecked(menu, option.command, option.isOn());
    checkOneOf(menu, weaponTable, weapon);
    checkOneOf(menu, displaySizes, sizeMode);
}
