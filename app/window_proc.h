// The window procedure: menu commands, keys, characters and mouse buttons.
#pragma once

#include <windows.h>

// Menu command ids of menu 102.
enum MenuCommand : UINT {
    IDM_START_GAME = 40001,
    IDM_END_GAME = 40003,
    IDM_EXIT = 40004,
    IDM_ABOUT = 40005,
    IDM_SOUND_EFFECTS = 40006,
    IDM_ANNOYING_MUSIC = 40007,
    IDM_TARGETING_COMPUTER = 40008,
    IDM_LOW_GRAVITY = 40009,
    IDM_RUBBER_SHEEP = 40010,
    IDM_SNIPER_RIFLE = 40012,
    IDM_SHOTGUN = 40013,
    IDM_SUPER_SIZE = 40014,
    IDM_MEDIUM = 40015,
    IDM_LARGE = 40016,
    IDM_SMALL = 40017,
    IDM_CONTENTS = 40018,
    IDM_WINDOWS_HELP = 40020,
    IDM_RAILGUN = 40021,
    IDM_ROCKET_LAUNCHER = 40022,
};

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
