// The desktop's own full-screen switch (a keyboard shortcut of the window
// manager, or its window menu): the _NET_WM_STATE_FULLSCREEN it puts on a
// window. SDL does not report it, so it is read from X11's property changes.
#pragma once

#include <SDL.h>

namespace wb {

// Asks SDL for the window system's own events, where the changes arrive.
void watchDesktopFullScreen();

// Whether the desktop shows the window full screen now.
bool desktopShowsFullScreen(SDL_Window* window);

// For an SDL_SYSWMEVENT: true when it is a change of the desktop's state of
// `window`, with whether the desktop now shows the window full screen.
bool desktopFullScreenChanged(const SDL_Event& event, SDL_Window* window, bool* fullScreen);

} // namespace wb
