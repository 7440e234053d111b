// What the screens load and keep between frames: the showing screen's
// resources and counters, their start values and their release.
#pragma once

// Sets the screens' counters, lines, fonts, brushes, sound names and tune
// file to their start values; the intro's typing cursor starts shown.
void resetScreenState();
// What the showing screen loaded; the display objects and the window stay.
void releaseScreenResources();
