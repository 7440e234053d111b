// What SDL leaves to X11. The desktop's own full-screen switch (a keyboard
// shortcut of the window manager, or its window menu): the
// _NET_WM_STATE_FULLSCREEN it puts on a window, which SDL does not report,
// read from X11's property changes. And X errors that must not end the game.
#pragma once

#include <SDL.h>

namespace wb {

// X reports errors late, on whichever connection made the request: one
// about a window already destroyed (SDL's wake-up message, sent from
// another thread on its second connection to the window that was waiting
// before a size change rebuilt it) would end the program through Xlib's
// default handler, often while SDL closes that connection at the very end.
// Called before SDL starts, so that SDL hands its errors on to this handler
// and puts it back when it quits.
void survivePastXErrors();

// Asks SDL for the window system's own events, where the changes arrive.
void watchDesktopFullScreen();

// Whether the desktop shows the window full screen now.
bool desktopShowsFullScreen(SDL_Window* window);

// For an SDL_SYSWMEVENT: true when it is a change of the desktop's state of
// `window`, with whether the desktop now shows the window full screen.
bool desktopFullScreenChanged(const SDL_Event& event, SDL_Window* window, bool* fullScreen);

} // namespace wb
