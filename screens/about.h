// The about screen: the wipe, the picture animation and the credit pages.
#pragma once

#include <windows.h>

#include <cstdint>

extern uint16_t creditsPage;
extern HFONT bodyFont;

void aboutFrame();
bool setUpAbout();
void layoutCreditsPage(int page);
