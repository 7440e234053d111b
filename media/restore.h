// Lost DirectDraw surfaces: restored in place, with the showing screen's
// pool loaded again.
#pragma once

// "ABOUTPOOL", "SPLASHPOOL" or "GAMEPOOL": the pool of the screen that is showing.
const char* showingPoolName();
long restoreSurfaces();
