// The global state block: the options, the screen and game control
// variables, the display objects and the screen-owned handles. Every
// subsystem reads and writes these directly; resetGlobals (reset_globals.h)
// gives the start values before anything else runs.
#pragma once

#include "state/size_modes.h"

#include <ddraw.h>
#include <dsound.h>
#include <windows.h>

#include <cstdint>

// ---- Persistent options (the settings file overwrites them at start-up) ----
// Modes and states are 16-bit values; the settings file keeps sizeMode and
// weapon in 16-bit fields.
enum Weapon : uint16_t { SniperRifle, Shotgun, Railgun, RocketLauncher, WeaponCount };

// The music option and the showing screen's music situation in one value,
// changed only through the music events of media/music.h.
enum MusicState : uint16_t {
    OffWaiting = 0,
    OffReady = 1,
    OffInactive = 2,
    OnWaiting = 3,
    OnPlaying = 4,
    OnPaused = 5,
};

extern SizeMode sizeMode;
extern int32_t soundEffects;      // F4
extern int32_t targetingComputer; // F6
extern int32_t lowGravity;        // F7
extern int32_t rubberSheep;       // F8
extern Weapon weapon;             // its row of weaponTable in game/weapons.h
extern MusicState musicState;
extern int32_t windowCentreX;
extern int32_t windowCentreY;
extern SizeMode windowedSizeMode; // the last windowed size shown, where the full-screen size goes back to

// ---- Screen and game control ----
enum GamePhase : uint16_t { Idle = 0, AboutShown = 1, StartRequested = 2, Playing = 3 };

// The intro's phases in the order they run; each range steps one by one.
enum IntroPhase : uint16_t {
    IntroNone = 0,
    IntroCompanyCursor = 1, // the cursor blinks before the first line
    IntroTypeCompany = 2,
    IntroCompanyTyped = 3, // the cursor blinks after it
    IntroTypePresents = 4,
    IntroPresentsTyped = 5,
    IntroEmblemGrowFirst = 6, // the emblem grows a picture a phase
    IntroEmblemGrowLast = 10,
    IntroEmblemGrown = 11,
    IntroEmblemHold = 12,
    IntroEmblemShrinkFirst = 13,
    IntroEmblemShrinkLast = 16,
    IntroEmblemGone = 17,
    IntroLinesFade = 18,
    IntroSheepEnter = 19,
    IntroSheepWalk = 20,
    IntroSignFall = 21,
    IntroSheepBleat = 22,
    IntroShake = 23,
    IntroTitleDrop = 24,
    IntroTitleHold = 25,
    IntroCurtain = 26, // closes the intro and the about screen alike
};

enum AboutPhase : uint16_t {
    AboutClosed = 0,
    AboutWipe = 1,
    AboutSetUp = 2,
    AboutPictureFirst = 3, // the ten pictures, a phase each
    AboutPictureLast = 12,
    AboutPageFadeIn = 13,
    AboutPageHold = 14,
    AboutPageFadeOut = 15,
    AboutPageGap = 16,
};

extern IntroPhase introState;
extern AboutPhase aboutState;
extern int32_t phaseCounter; // the showing screen's counter; the slide-in line on the game screen
extern GamePhase gamePhase;  // what the Game menu offers
extern int32_t startPending;
extern int32_t gameRunning;
extern int32_t gameEnding;
extern int32_t shotCooldown;
extern uint16_t targetingCountdown;
extern uint16_t targetSheep;
extern int32_t quitRequested;
extern int32_t appActive;
extern uint32_t nextFrameTime;
extern const char* errorText;

// ---- Handles and objects ----
extern HINSTANCE appInstance;
extern HWND mainWindow;
extern LPDIRECTDRAW directDraw;
extern LPDIRECTDRAWSURFACE primarySurface;
extern LPDIRECTDRAWSURFACE backBuffer;  // 640x480 in every size
extern LPDIRECTDRAWSURFACE poolSurface; // the showing screen's graphics pool
extern LPDIRECTDRAWPALETTE poolPalette; // only in the full-screen size
extern LPDIRECTDRAWCLIPPER screenClipper;
extern LPDIRECTSOUND directSound;
extern int32_t soundAvailable;
extern HMODULE resourceModule; // the showing screen's resource module
extern bool musicTroubleTold;  // the music has said why it cannot play, once a run
extern HCURSOR gunSightCursor;
extern RECT presentRect; // screen position of the client area, 640x480
extern RECT screenRect;  // the whole scene: the source of every present
