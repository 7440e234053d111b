// The web backend as the page's program starts it: its video and audio
// beneath the layer, and the page told when the game has ended.
#pragma once

namespace wb::web {

// True: the page is there whenever the program runs.
bool runsHere();
void make();
void finish();

} // namespace wb::web
