/* The plainest SDL2 program doing the game's job, the floor the measure
 * script compares against: a moving frame presented 20 times a second
 * through the window surface (X11's shared-memory framebuffer, acceleration
 * off), and a tone from memory through a 512-frame audio device.
 * Usage: baseline WIDTH HEIGHT (a window of that size)
 *        baseline full       (full screen, a 640x480 frame scaled to fit) */
#include <SDL.h>

#include <math.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>

/* Draws a simple scene into an off-screen surface, copies or scales it to the window surface, then
   sleeps out the rest of a 50 ms step. Sound runs beside this loop: SDL calls play from its audio
   thread, which loops over the tone table that main fills before the device opens. The loop ends
   when stopping is set, either by the SIGTERM handler or by a quit event, and the surfaces, window
   and device are then released in order. */
static volatile sig_atomic_t stopping;

static void stop(int signal_number)
{
    (void)signal_number;
    stopping = 1;
}

static Sint16 tone[44100 * 2];
static size_t played;

static void play(void* unused, Uint8* stream, int length)
{
    (void)unused;
    Sint16* out = (Sint16*)stream;
    /* length counts bytes, so half of it is the number of 16-bit samples: 512 stereo frames arrive
       as 2048 bytes and take 1024 samples. The table holds one second, exactly 440 cycles, so
       wrapping to the start makes no click. */
    for (int i = 0; i < length / 2; ++i) {
        out[i] = tone[played];
        played = (played + 1) % (sizeof tone / sizeof tone[0]);
    }
}

static void paint(SDL_Surface* frame, int step)
{
    SDL_FillRect(frame, NULL, SDL_MapRGB(frame->format, 90, 160, 230));
    SDL_Rect grass = {0, frame->h * 2 / 3, frame->w, frame->h / 3};
    SDL_FillRect(frame, &grass, SDL_MapRGB(frame->format, 40, 140, 40));
    for (int i = 0; i < 3; ++i) {
        /* Each rectangle moves 3 + i pixels a step and wraps at the frame's width: at width 640, i
           = 1 reaches 110 * 4 + 200 = 640 at step 110 and restarts at 0. */
        SDL_Rect sheep = {(step * (3 + i) + i * 200) % frame->w, frame->h / 2 + i * 30, 60, 40};
        SDL_FillRect(frame, &sheep, SDL_MapRGB(frame->format, 255, 255, 255));
    }
}

int main(int argc, char** argv)
{
    const int full = argc == 2 && strcmp(argv[1], "full") == 0;
    if (!full && argc != 3)
        return 2;
    signal(SIGTERM, stop);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0)
        return 1;
    for (size_t i = 0; i < sizeof tone / sizeof tone[0]; i += 2)
        tone[i] = tone[i + 1] = (Sint16)(3000 * sin(2 * M_PI * 440 * (double)(i / 2) / 44100));
    SDL_AudioSpec want = {0};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = play;
    /* Passing 0 for the allowed changes makes SDL convert to the hardware's format itself, so play
       can rely on 16-bit stereo. Without a device the program runs on silently. */
    SDL_AudioDeviceID audio = SDL_OpenAudioDevice(NULL, 0, &want, NULL, 0);
    if (audio)
        SDL_PauseAudioDevice(audio, 0);

    const int width = full ? 640 : atoi(argv[1]), height = full ? 480 : atoi(argv[2]);
    SDL_Window* window = SDL_CreateWindow("Baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!window)
        return 1;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    Uint64 next = SDL_GetTicks64();
    for (int step = 0; !stopping; ++step) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                stopping = 1;
        paint(frame, step);
        SDL_Surface* target = SDL_GetWindowSurface(window);
        if (target) {
            if (full) {
                /* Fits a 4:3 picture by width first, then by height if that is too tall: on
                   1920x1080 the height would be 1440, so it becomes 1080 with width 1440, leaving
                   240 black pixels on each side. */
                int w = target->w, h = target->w * 3 / 4;
                if (h > target->h) {
                    h = target->h;
                    w = target->h * 4 / 3;
                }
                SDL_Rect shown = {(target->w - w) / 2, (target->h - h) / 2, w, h};
                SDL_FillRect(target, NULL, 0);
                SDL_BlitScaled(frame, NULL, target, &shown);
            } else {
                SDL_BlitSurface(frame, NULL, target, NULL);
            }
            SDL_UpdateWindowSurface(window);
        }
        /* The deadline advances from the previous deadline, not from now, so oversleeping does not
           add up. After a late frame it restarts at now, which avoids a burst of undelayed frames
           to catch up. */
        next += 50;
        const Uint64 now = SDL_GetTicks64();
        if (next > now)
            SDL_Delay((Uint32)(next - now));
        else
            next = now;
    }
    SDL_FreeSurface(frame);
    SDL_DestroyWindow(window);
    if (audio)
        SDL_CloseAudioDevice(audio);
    SDL_Quit();
    return 0;
}
