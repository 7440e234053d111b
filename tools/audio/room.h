// A small room: eight damped feedback combs and four all-passes, enough to
// give shots and crashes a space to ring in.
#pragma once

#include "signal.h"

namespace synth {

// size 0..1 sets how long the room rings, wet how much of it is heard;
// the result is longer than dry by tailSeconds.
Signal withRoom(const Signal& dry, double size, double damping, float wet, double tailSeconds);

} // namespace synth
