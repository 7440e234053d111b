// The SDL backend as the program starts it: a display that shows windows,
// then its video and audio beneath the layer.
#pragma once

namespace wb::sdl {

// False, with the reason on standard error, when no display answers.
bool runsHere();
void make();
void finish();

} // namespace wb::sdl
