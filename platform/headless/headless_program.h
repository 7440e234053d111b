// The headless backend as the shipped program's choice (woolblast --backend
// headless): the real program with no display, on the backend's own clock,
// which never waits for real time. It plays a fixed span of that clock, then
// closes the window as a player would, so the game ends on its normal quit
// path and saves its settings; the count of presented frames goes to
// standard output.
#pragma once

#include <cstdint>

namespace headless {

// The span of the headless clock the program plays.
constexpr uint32_t programMilliseconds = 60000;

bool runsHere();
void makeForProgram();
void finishProgram();

} // namespace headless
