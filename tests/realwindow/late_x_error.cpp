// A request about one of the game's windows that arrives after a size change
// has destroyed it (SDL's wake-up event sent on its second connection, a
// focus change) answers with BadWindow; that must not end the game, as
// Xlib's own handler would. The game's order: the handler, then SDL.
#include "desktop_full_screen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>

int main()
{
    wb::survivePastXErrors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow("late", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        std::fprintf(stderr, "no X window: %s\n", SDL_GetError());
        return 2;
    }
    Display* display = info.info.x11.display;
    const Window gone = info.info.x11.window;
    SDL_DestroyWindow(window);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gone;
    event.xclient.format = 32;
    XSendEvent(display, gone, False, NoEventMask, &event);
    XSetInputFocus(display, gone, RevertToParent, CurrentTime);
    XSync(display, False);
    SDL_Quit();
    std::puts("past the late errors");
    return 0;
}
