/*
 * Reads the game's global state, window and menu for contradictions, and supplies and judges the
 * 32-byte settings file around a run. The main check goes from plain ranges through the actors and
 * display objects to the menu, and returns at the first group that fails. The helpers append their
 * findings to one shared text stream, where empty text means that nothing is broken. The settings
 * helpers work on a run's own folder: the starting file must be placed before that folder can be
 * searched for strays.
 */
#include "invariants.h"

#include "game/actor.h"
#include "headless.h"
#include "media/music.h"
#include "res/resource_ids.h"
#include "state/globals.h"

#include <sys/stat.h>

#include <filesystem>

#include <sstream>

namespace abuse {
namespace {

// Nonzero is not enough: a value of 2 would act as true in a condition, yet it counts as broken
// here.
bool flag(int32_t value)
{
    return value == 0 || value == 1;
}

// Success is read from the stream's write position, so the stream must come in empty; anything
// written earlier would look like a broken actor. The range tests rely on the order in which the
// state constants are declared.
bool actorsInTheirStates(std::ostringstream& broken)
{
    for (int i = 0; i < 3; ++i)
        if (sheep[i].state != Absent && (sheep[i].state < Stand || sheep[i].state > PeekLowEmerge2))
            broken << "sheep " << i << " in state " << sheep[i].state;
    for (int i = 0; i < 15; ++i)
        if (debris[i].state != Absent && debris[i].state != DebrisA && debris[i].state != DebrisB)
            broken << "debris " << i << " in state " << debris[i].state;
    if (explosion.state != Absent && (explosion.state < Explode1 || explosion.state > Explode4))
        broken << "explosion in state " << explosion.state;
    if (beam.state != Absent && (beam.state < Beam1 || beam.state > Beam4))
        broken << "beam in state " << beam.state;
    // Clouds have no absent state: each of the five is either waiting or drifting.
    for (int i = 0; i < 5; ++i)
        if (clouds[i].state != Waiting && clouds[i].state != Drifting)
            broken << "cloud " << i << " in state " << clouds[i].state;
    return broken.tellp() == 0;
}

bool checked(HMENU menu, UINT id)
{
    // The state word carries other bits besides the check mark, so only that bit is kept.
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// The menu shows what the state holds.
void menuShowsTheState(std::ostringstream& broken)
{
    HMENU menu = GetMenu(mainWindow);
    // Super Size! must have no menu at all, so there is nothing further to compare in that mode.
    if (sizeMode == SuperSize) {
        if (menu)
            broken << "a menu in Super Size!";
        return;
    }
    // A window whose menu could not be loaded still plays on, so a missing menu is no fault in the
    // other sizes.
    if (!menu)
        return;
    // The order of both arrays is the numbering of sizeMode and weapon, because the index is
    // compared with the value. With weapon 1, only the shotgun item may be checked. Reordering an
    // array would report faults in a correct menu.
    const UINT sizes[] = {IDM_LARGE, IDM_SUPER_SIZE, IDM_MEDIUM, IDM_SMALL};
    const UINT weapons[] = {IDM_SNIPER_RIFLE, IDM_SHOTGUN, IDM_RAILGUN, IDM_ROCKET_LAUNCHER};
    for (int i = 0; i < 4; ++i) {
        if (checked(menu, sizes[i]) != (sizeMode == i))
            broken << "size item " << i << " checked wrongly for size " << sizeMode;
        if (checked(menu, weapons[i]) != (weapon == i))
            broken << "weapon item " << i << " checked wrongly for weapon " << weapon;
    }
    const struct {
        UINT id;
        bool on;
    } options[] = {
        {IDM_SOUND_EFFECTS, soundEffects != 0},
        {IDM_ANNOYING_MUSIC, musicOn()},
        {IDM_TARGETING_COMPUTER, targetingComputer != 0},
        {IDM_LOW_GRAVITY, lowGravity != 0},
        {IDM_RUBBER_SHEEP, rubberSheep != 0},
    };
    for (const auto& option : options)
        if (checked(menu, option.id) != option.on)
            broken << "option item " << option.id << " checked wrongly";
}

} // namespace

std::string brokenInvariant()
{
    std::ostringstream broken;
    // One condition covers all these values, so the message prints every one of them to show which
    // is out of range.
    if (introState > 26 || aboutState > 16 || sizeMode > Small || weapon > 3 || musicState > OnPaused ||
        gamePhase > Playing || targetSheep > 2 || targetingCountdown > 25 || shotCooldown < 0 || shotCooldown > 25)
        broken << "a state out of range: intro " << introState << " about " << aboutState << " size " << sizeMode
               << " weapon " << weapon << " music " << musicState << " phase " << gamePhase << " target " << targetSheep
               << "/" << targetingCountdown << " cooldown " << shotCooldown;
    if (!flag(soundEffects) || !flag(targetingComputer) || !flag(lowGravity) || !flag(rubberSheep) ||
        !flag(startPending) || !flag(gameRunning) || !flag(gameEnding))
        broken << "a flag neither 0 nor 1";
    // The actors are looked at only while the stream is still empty, as their check requires.
    if (!broken.str().empty() || !actorsInTheirStates(broken))
        return broken.str();
    if (!mainWindow || !directDraw || !primarySurface || !backBuffer)
        return "a frame ran without the display";
    // Nothing is loaded during the about screen's wipe, nor, after a wipe cut
    // short, during the curtain that follows.
    const bool loaded = aboutState >= 3 || (aboutState == 0 && introState != 26);
    // With the about screen at 1 or 2, or at 0 while the intro is at 26, missing graphics are
    // accepted; at 3 or more they must be there. A requested quit lifts the demand too.
    if (!quitRequested && loaded && (!poolSurface || !resourceModule))
        return "a frame ran without the screen's module and pool (intro " + std::to_string(introState) + ", about " +
               std::to_string(aboutState) + ", counter " + std::to_string(phaseCounter) + ")";
    if (headless::mainWindowState().fullScreen != (sizeMode == SuperSize))
        return "full screen and the size mode disagree";
    struct stat info;
    // A null musicFile means there is no file to look for; otherwise the name must still exist on
    // disk.
    if (musicFile && stat(musicFile, &info) != 0)
        return "the tune's temporary file is gone while in use";
    menuShowsTheState(broken);
    return broken.str();
}

std::vector<uint8_t> startingSettings()
{
    // Bytes not set below stay 0. Numbers are stored low byte first: 0xBC, 0x02 is 188 + 2 * 256 =
    // 700, and 0xF4, 0x01 is 244 + 256 = 500.
    std::vector<uint8_t> bytes(32, 0);
    bytes[0] = 0;     // Large
    bytes[2] = 1;     // sound effects
    bytes[10] = 1;    // rubber sheep
    bytes[14] = 1;    // low gravity
    bytes[18] = 1;    // shotgun
    bytes[20] = 0xBC; // centre x 700
    bytes[21] = 0x02;
    bytes[24] = 0xF4; // centre y 500
    bytes[25] = 0x01;
    bytes[28] = 1; // music
    return bytes;
}

void placeStartingSettings(const app_test::TempFolder& folder)
{
    // The folder has to exist before the file can be written; one that is already there is left as
    // it is.
    std::filesystem::create_directories(folder.xdgSettings().parent_path());
    app_test::writeFile(folder.xdgSettings().string(), startingSettings());
}

std::vector<std::string> strayInSettingsFolder(const app_test::TempFolder& folder)
{
    std::vector<std::string> stray;
    // The iterator throws when the folder does not exist. Subfolders count as strays as well, but
    // their contents are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(folder.xdgSettings().parent_path()))
        if (entry.path().filename() != folder.xdgSettings().filename())
            stray.push_back(entry.path().filename().string());
    return stray;
}

bool wholeSettings(const std::vector<uint8_t>& bytes)
{
    // The size is tested first, so the indexing stays in bounds. Each pair is a low byte up to 3
    // and a high byte of 0, that is a 16-bit value from 0 to 3. The remaining bytes are not
    // judged.
    return bytes.size() == 32 && bytes[0] <= 3 && bytes[1] == 0 && bytes[18] <= 3 && bytes[19] == 0;
}

} // namespace abuse
