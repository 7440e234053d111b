#include "sdl_backend.h"

#include "desktop_full_screen.h"
#include "display_lost.h"
#include "sdl_audio.h"
#include "sdl_picture.h"
#include "sdl_video.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace wb::sdl {
namespace {

// Without a display SDL falls back to drivers that show nothing; a game for
// the screen takes one of those only when it is asked for by name.
bool showsWindows()
{
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked)
        return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

} // namespace

bool runsHere()
{
    // Ctrl+C, SIGTERM and SIGHUP close the window through the layer, so the
    // game ends on its normal quit path; SDL must not take them first.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // On Wayland, SDL's client-side title bars (libdecor) crash SDL as a size
    // change replaces the window with a full-screen one: windows there get the
    // compositor's own title bar where it draws them, and none elsewhere.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
    survivePastXErrors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "woolblast: cannot open a display (%s)\n", SDL_GetError());
        return false;
    }
    if (!showsWindows()) {
        std::fprintf(stderr, "woolblast: cannot open a display (no X11 or Wayland display answers)\n");
        SDL_Quit();
        return false;
    }
    if (!picturesCanBeShown()) {
        std::fprintf(stderr, "woolblast: this display cannot show the game's pictures (%s)\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    return true;
}

void make()
{
    endWhenTheDisplayGoes();
    installVideoBackend(sdlVideoBackend());
    installAudioBackend(sdlAudioBackend());
}

void finish()
{
    // A sound server that stopped answering would hold SDL's shut-down for
    // good; the system takes back what is left.
    if (!soundStillClosing())
        SDL_Quit();
}

} // namespace wb::sdl
