// The intro screen: the typed lines, the picture, the sheep and the sign, the
// title and the closing curtain that hands over to the game screen.
#pragma once

#include <windows.h>

#include <cstdint>

extern uint16_t introCountdown;
extern int32_t cursorShown;
extern char* companyLine;
extern char* presentsLine;
extern int16_t companyLineX;
extern int16_t presentsLineX;
extern HFONT screenFont;

bool setUpIntro();
// Loads Diradedi.dll as resourceModule and the named pool from it, the intro
// and about screens' art; false with the fatal text stored when either fails.
bool loadSplashModule(const char* poolName);
void introFrame();
// Frees companyLine and presentsLine (releaseScreenResources calls it); safe
// when they were never made or are already gone.
void freeIntroLines();
