// The start values of the state block, and the options' defaults.
#pragma once

// The options without a settings file: Large, sound effects on, the three
// modifiers off, the first weapon. The music option and the window's place
// are set by whoever knows them.
void setDefaultOptions();
// Sets every variable of globals.h to its start value; the screens' own state has
// resetScreenState (screens/screen_state.h).
void resetGlobals();
