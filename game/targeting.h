// The targeting computer's closing box.
#pragma once

void updateTargetingComputer();
