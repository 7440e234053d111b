/*
 * Ties each option's key and menu item to one function that switches it and one that reads it,
 * which updateMenu calls for the check marks.
 */
#include "app/option_toggles.h"

#include "media/music.h"
#include "res/resource_ids.h"
#include "state/globals.h"

#include <cstdint>

namespace {

void toggle(int32_t& flag)
{
    // Any nonzero value counts as on, so a 7 loaded from the settings becomes 0.
    flag = flag == 0 ? 1 : 0;
}

// Switched on or off, the box closes in from the start again.
void toggleTargetingComputer()
{
    toggle(targetingComputer);
    targetingCountdown = 25;
}

} // namespace

const OptionToggle optionToggles[5] = {
    {VK_F4, IDM_SOUND_EFFECTS, [] { toggle(soundEffects); }, [] { return soundEffects != 0; }},
    {VK_F5, IDM_ANNOYING_MUSIC, toggleMusicOption, musicOn},
    {VK_F6, IDM_TARGETING_COMPUTER, toggleTargetingComputer, [] { return targetingComputer != 0; }},
    {VK_F7, IDM_LOW_GRAVITY, [] { toggle(lowGravity); }, [] { return lowGravity != 0; }},
    {VK_F8, IDM_RUBBER_SHEEP, [] { toggle(rubberSheep); }, [] { return rubberSheep != 0; }},
};
