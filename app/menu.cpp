#include "app/menu.h"

#include "game/weapons.h"
#include "media/music.h"
#include "res/resource_ids.h"
#include "state/globals.h"

namespace {

void setChecked(HMENU menu, UINT commandId, bool checked)
{
    CheckMenuItem(menu, commandId, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// Indexed by sizeMode: Large, Super Size!, Medium, Small.
constexpr UINT sizeItems[4] = {IDM_LARGE, IDM_SUPER_SIZE, IDM_MEDIUM, IDM_SMALL};

void checkOneOf(HMENU menu, const UINT (&items)[4], unsigned chosen)
{
    for (UINT item : items)
        setChecked(menu, item, false);
    if (chosen < 4)
        setChecked(menu, items[chosen], true);
}

void checkWeapon(HMENU menu)
{
    for (const WeaponInfo& w : weaponTable)
        setChecked(menu, w.command, false);
    if (weapon < WeaponCount)
        setChecked(menu, weaponTable[weapon].command, true);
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
    setChecked(menu, IDM_SOUND_EFFECTS, soundEffects != 0);
    setChecked(menu, IDM_ANNOYING_MUSIC, musicOn());
    setChecked(menu, IDM_TARGETING_COMPUTER, targetingComputer != 0);
    setChecked(menu, IDM_LOW_GRAVITY, lowGravity != 0);
    setChecked(menu, IDM_RUBBER_SHEEP, rubberSheep != 0);
    checkWeapon(menu);
    checkOneOf(menu, sizeItems, sizeMode);
}
