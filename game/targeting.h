// The targeting computer's closing box.
#pragma once

void updateTargetingComputer();
// Boxes the next sheep, closing in from the start.
void nextTarget();
