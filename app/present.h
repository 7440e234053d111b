// Presenting each frame: the game screen's slide-in, then a copy, a stretch
// or a flip of the back buffer.
#pragma once

void presentFrame();
// The game screen is still sliding in from the top.
bool slidingIn();
