/*
 * Gives the shared state block its storage. Nothing has an initializer, so static storage starts
 * it all as zero or null; start values that differ, such as targetingCountdown at 25 or
 * soundEffects at 1, are there only once resetGlobals has run.
 */
#include "state/globals.h"

SizeMode sizeMode;
int32_t soundEffects;
int32_t targetingComputer;
int32_t lowGravity;
int32_t rubberSheep;
Weapon weapon;
MusicState musicState;
int32_t windowCentreX;
int32_t windowCentreY;
SizeMode windowedSizeMode;

IntroPhase introState;
AboutPhase aboutState;
int32_t phaseCounter;
GamePhase gamePhase;
int32_t startPending;
int32_t gameRunning;
int32_t gameEnding;
int32_t shotCooldown;
uint16_t targetingCountdown;
uint16_t targetSheep;
int32_t quitRequested;
int32_t appActive;
uint32_t nextFrameTime;
const char* errorText;

HINSTANCE appInstance;
HWND mainWindow;
LPDIRECTDRAW directDraw;
LPDIRECTDRAWSURFACE primarySurface;
LPDIRECTDRAWSURFACE backBuffer;
LPDIRECTDRAWSURFACE poolSurface;
LPDIRECTDRAWPALETTE poolPalette;
LPDIRECTDRAWCLIPPER screenClipper;
LPDIRECTSOUND directSound;
int32_t soundAvailable;
HMODULE resourceModule;
bool musicTroubleTold;
HCURSOR gunSightCursor;
RECT presentRect;
RECT screenRect;
