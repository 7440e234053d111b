// The program's entry point: the SDL backends under the layer, then the
// game's own WinMain.
#include "command_line.h"
#include "desktop_full_screen.h"
#include "display_lost.h"
#include "input.h"
#include "kernel/data_folders.h"
#include "sdl_audio.h"
#include "sdl_picture.h"
#include "sdl_video.h"

#include <SDL.h>

#include <windows.h>

#include <malloc.h>

#include <cstdio>
#include <cstring>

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

// Big blocks (a soundfont's samples, a screen's pictures) come and go with
// the screens and tunes. Fixed thresholds map each apart and give back the
// free top of every arena, so what a screen or a tune leaves returns to the
// system; the allocator's own sliding ones would keep as much as the
// largest block ever freed, for good.
void keepFreedMemoryReturnable()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryReturnable();
    // Options first: a bad one ends the program before any window opens.
    const wb::CommandLine line = wb::readCommandLine(argc, argv);
    if (line.exitCode >= 0)
        return line.exitCode;
    wb::setDataFolder(line.dataFolder);
    // Ctrl+C, SIGTERM and SIGHUP close the window through the layer, so the game
    // ends on its normal quit path; SDL must not take them first.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    wb::survivePastXErrors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "woolblast: cannot open a display (%s)\n", SDL_GetError());
        return 1;
    }
    if (!showsWindows()) {
        std::fprintf(stderr, "woolblast: cannot open a display (no X11 or Wayland display answers)\n");
        SDL_Quit();
        return 1;
    }
    if (!wb::picturesCanBeShown()) {
        std::fprintf(stderr, "woolblast: this display cannot show the game's pictures (%s)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    wb::endWhenTheDisplayGoes();
    wb::installVideoBackend(wb::sdlVideoBackend());
    wb::installAudioBackend(wb::sdlAudioBackend());
    wb::installTerminationSignals();
    const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(line.gameOptions), SW_SHOW);
    // A sound server that stopped answering would hold SDL's shut-down for
    // good; the system takes back what is left.
    if (!wb::soundStillClosing())
        SDL_Quit();
    return exitCode;
}
