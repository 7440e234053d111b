// Shut-down: the showing screen's resources, then DirectSound, then the
// window and DirectDraw.
#pragma once

void shutdownApplication();
