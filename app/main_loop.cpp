#include "app/game_commands.h"
#include "app/menu.h"
#include "app/present.h"
#include "app/settings.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "game/world.h"
#include "screens/about.h"
#include "screens/intro.h"
#include "state/error_text.h"
#include "state/globals.h"

#include <mmsystem.h>

namespace {

constexpr uint32_t frameMs = 50;

// The about screen comes first: opening it leaves introState at 26.
void runScreenFrame()
{
    if (aboutState != 0)
        aboutFrame();
    else if (introState != 0)
        introFrame();
    else
        gameFrame();
}

// One frame: the showing screen's, the menu after a game's last sheep has
// gone, a requested game once the slide-in is over, then the picture.
void runFrame()
{
    const bool wasRunning = gameRunning != 0;
    runScreenFrame();
    if (wasRunning && gameRunning == 0)
        updateMenu(nullptr);
    startRequestedGame();
    presentFrame();
}

// Every waiting message is handled before any frame runs. Between frames the
// loop sleeps until the next message or the frame time, whichever is first.
// Returns false on WM_QUIT, with its exit code in `exitCode`.
bool runMainLoop(int* exitCode)
{
    for (;;) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            BOOL got = GetMessageA(&msg, nullptr, 0, 0);
            if (got == 0) {
                *exitCode = static_cast<int>(msg.wParam);
                return false;
            }
            if (got > 0) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            continue;
        }
        if (quitRequested)
            return true;
        if (!appActive) {
            WaitMessage();
            continue;
        }
        // The clock wraps every 49.7 days. The next frame is never due more
        // than a frame ahead, so a longer distance to it means its time has
        // passed, however long ago.
        const uint32_t wait = nextFrameTime - timeGetTime();
        if (wait != 0 && wait <= frameMs) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
            continue;
        }
        // A late frame moves the schedule on; frames never run twice to catch up.
        nextFrameTime = timeGetTime() + frameMs;
        runFrame();
    }
}

} // namespace

// Exit code 0 after a normal quit, 1 after a fatal message: launchers and
// scripts must not take a failure for success.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    if (!initApplication(instance, commandLine)) {
        // The settings stay as they were.
        shutdownApplication();
        return showErrorText() ? 1 : 0;
    }
    int exitCode = 0;
    if (!runMainLoop(&exitCode))
        return exitCode;
    saveSettings();
    shutdownApplication();
    return showErrorText() ? 1 : 0;
}
