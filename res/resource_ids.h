// The ids of the program's own resources and of its menu's commands, read by
// both the resource script and the code.
#pragma once

#define IDI_WOOLBLAST 101
#define IDR_MENU 102
#define IDC_GUNSIGHT 102

#define IDM_START_GAME 40001
#define IDM_END_GAME 40003
#define IDM_EXIT 40004
#define IDM_ABOUT 40005
#define IDM_SOUND_EFFECTS 40006
#define IDM_ANNOYING_MUSIC 40007
#define IDM_TARGETING_COMPUTER 40008
#define IDM_LOW_GRAVITY 40009
#define IDM_RUBBER_SHEEP 40010
#define IDM_SNIPER_RIFLE 40012
#define IDM_SHOTGUN 40013
#define IDM_SUPER_SIZE 40014
#define IDM_MEDIUM 40015
#define IDM_LARGE 40016
#define IDM_SMALL 40017
#define IDM_CONTENTS 40018
#define IDM_WINDOWS_HELP 40020
#define IDM_RAILGUN 40021
#define IDM_ROCKET_LAUNCHER 40022
