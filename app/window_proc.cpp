#include "app/window_proc.h"

#include "app/display.h"
#include "app/display_sizes.h"
#include "app/game_commands.h"
#include "app/help.h"
#include "app/menu.h"
#include "app/option_toggles.h"
#include "game/targeting.h"
#include "game/weapons.h"
#include "media/music.h"
#include "res/resource_ids.h"
#include "state/globals.h"
#include "state/scene.h"
#include "state/size_modes.h"

#include <mmsystem.h>

namespace {

bool isRepeat(LPARAM keyFlags)
{
    return (keyFlags & (1 << 30)) != 0;
}

bool introRunning()
{
    return introState >= IntroCompanyCursor && introState <= IntroTitleHold;
}

void skipToCurtain()
{
    introState = IntroCurtain;
    phaseCounter = 0;
}

// F2 and Start Game: close the about screen, and unless a game runs, ask for
// one to start once the game screen has slid in.
void requestStart(bool fromMenu)
{
    if (aboutState != 0) {
        aboutState = AboutClosed;
        phaseCounter = 0;
    }
    if (gameRunning == 1)
        return;
    if (introRunning())
        skipToCurtain();
    startPending = 1;
    if (fromMenu)
        gamePhase = StartRequested;
    updateMenu(nullptr);
}

// Switches the first option that `matches`; false when none does.
template <typename Matches>
bool toggleOptionWhere(Matches matches)
{
    for (const OptionToggle& option : optionToggles) {
        if (matches(option)) {
            option.toggle();
            updateMenu(nullptr);
            return true;
        }
    }
    return false;
}

void onKeyDown(HWND window, WPARAM key)
{
    if (toggleOptionWhere([key](const OptionToggle& o) { return o.key == key; }))
        return;
    switch (key) {
    case VK_ESCAPE:
        if (introRunning())
            skipToCurtain();
        else if (introState == 0)
            quitRequested = 1;
        updateMenu(nullptr);
        break;
    case VK_F1:
        showHelp(window, HELP_FINDER);
        break;
    case VK_F2:
        requestStart(false);
        break;
    case VK_F3:
        if (gameRunning == 1)
            endGame();
        break;
    case VK_F9:
        if (aboutState == 0)
            openAboutScreen();
        break;
    case VK_F11:
        toggleFullScreen();
        break;
    default:
        break;
    }
}

// The desktop's own full-screen switch (its keyboard shortcut or title bar)
// arrives as maximizing and restoring.
void onSystemCommand(WPARAM command)
{
    if ((command & 0xFFF0) == SC_MAXIMIZE && !fullScreenShowing())
        toggleFullScreen();
    else if ((command & 0xFFF0) == SC_RESTORE && fullScreenShowing())
        toggleFullScreen();
}

// Selects the first weapon that `matches`; false when none does.
template <typename Matches>
bool selectWeaponWhere(Matches matches)
{
    for (uint16_t chosen = 0; chosen < WeaponCount; ++chosen) {
        if (matches(weaponTable[chosen])) {
            selectWeapon(Weapon(chosen));
            return true;
        }
    }
    return false;
}

void onChar(WPARAM character)
{
    if (selectWeaponWhere([character](const WeaponInfo& w) { return WPARAM(uint8_t(w.key)) == character; }))
        return;
    switch (character) {
    case 'T':
    case 't':
        if (targetingComputer != 0)
            nextTarget();
        break;
    default:
        break;
    }
}

void onCommand(HWND window, WPARAM command)
{
    if (selectWeaponWhere([command](const WeaponInfo& w) { return w.command == command; }))
        return;
    if (toggleOptionWhere([command](const OptionToggle& o) { return o.command == command; }))
        return;
    for (uint16_t mode = 0; mode < displaySizeCount; ++mode) {
        if (displaySizes[mode].command == command) {
            changeSizeMode(SizeMode(mode));
            return;
        }
    }
    switch (command) {
    case IDM_START_GAME:
        requestStart(true);
        break;
    case IDM_END_GAME:
        if (gameRunning == 1)
            endGame();
        break;
    case IDM_EXIT:
        quitRequested = 1;
        break;
    case IDM_ABOUT:
        openAboutScreen();
        gamePhase = AboutShown;
        updateMenu(nullptr);
        break;
    case IDM_CONTENTS:
        showHelp(window, HELP_FINDER);
        break;
    case IDM_WINDOWS_HELP:
        showHelp(window, HELP_HELPONHELP);
        break;
    default:
        break;
    }
}

void onLeftButton(LPARAM lParam)
{
    if (introState != 0) {
        if (aboutState != 0) {
            // Back through the intro's curtain to the game screen.
            aboutState = AboutClosed;
            resetScreenMusic(false);
            phaseCounter = 0;
        } else if (introState != IntroCurtain) {
            skipToCurtain();
        }
        updateMenu(nullptr);
        return;
    }
    if (gameRunning != 0 && shotCooldown == 0) {
        POINT scene = clientToScene(lParam);
        fireWeapon(scene.x, scene.y);
    }
}

void onMove(HWND window)
{
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    presentRect = RECT{origin.x, origin.y, origin.x + sceneWidth, origin.y + sceneHeight};
    // The full screen keeps the last windowed centre, so the next window opens there.
    if (fullScreenShowing())
        return;
    RECT frame;
    if (GetWindowRect(window, &frame)) {
        windowCentreX = frame.left + (frame.right - frame.left) / 2;
        windowCentreY = frame.top + (frame.bottom - frame.top) / 2;
    }
}

} // namespace

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        // An open help window closes with every window, mode changes included.
        showHelp(window, HELP_QUIT);
        break;
    case WM_MOVE:
        onMove(window);
        break;
    case WM_CLOSE:
        quitRequested = 1;
        break;
    case WM_ACTIVATEAPP:
        appActive = static_cast<int32_t>(wParam);
        musicAppActivated(wParam != 0);
        break;
    case WM_KEYDOWN:
        // A held F11 would switch back and forth, a held F1 start a help
        // viewer at every repeat.
        if ((wParam != VK_F11 && wParam != VK_F1) || !isRepeat(lParam))
            onKeyDown(window, wParam);
        break;
    case WM_SYSKEYDOWN:
        // Alt+Enter; every other key with Alt is the system's (Alt+F4 closes).
        if (wParam == VK_RETURN && !isRepeat(lParam))
            toggleFullScreen();
        break;
    case WM_SYSCOMMAND:
        onSystemCommand(wParam);
        break;
    case WM_CHAR:
        onChar(wParam);
        break;
    case WM_COMMAND:
        onCommand(window, wParam);
        break;
    case WM_LBUTTONDOWN:
        onLeftButton(lParam);
        break;
    case WM_RBUTTONUP:
        // The only way back from the full screen, whose window has no menu.
        if (fullScreenShowing())
            changeSizeMode(Large);
        break;
    case MM_MCINOTIFY:
        // A superseded notice belongs to a play that a newer one replaced;
        // that one brings its own notice. Restarting here would supersede it
        // in turn, for ever.
        if (wParam != MCI_NOTIFY_SUPERSEDED)
            onMusicNotify();
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
