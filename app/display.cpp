/*
 * Tears the display down and builds it anew for a given size; no window or surface is carried from
 * one size to the next. createDisplay releases what is there, registers the class, makes the
 * window and surfaces by one of two routes, then adds the graphics pool, clipper and sound. A
 * fatal failure stores an error text and returns false, with the objects made so far still in
 * their globals for the next release to clear. changeSizeMode relies on this to rebuild the old
 * size after a failed change.
 */
#include "app/display.h"

#include "app/menu.h"
#include "app/settings.h"
#include "app/window_proc.h"
#include "media/bitmaps.h"
#include "media/primitives.h"
#include "media/restore.h"
#include "media/sounds.h"
#include "res/resource_ids.h"
#include "state/error_text.h"
#include "state/globals.h"
#include "state/release.h"
#include "state/scene.h"
#include "state/size_modes.h"

#include <algorithm>
#include <cstdint>

namespace {

// Serves as both the window class name and the window title.
const char className[] = "Woolblast";
// There is no sizing border or maximize box, so the user cannot drag the client area away from the
// size that pictureRect and clientToScene assume.
constexpr DWORD windowedStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Everything of the previous display; the screens' module, sound names and
// state survive.
void releaseDisplay()
{
    releaseScreenSounds();
    releaseObject(directSound);
    releaseObject(poolPalette);
    releaseObject(poolSurface);
    releaseWindowAndDirectDraw();
    // Must follow the window's destruction: a class with a live window cannot be unregistered, and
    // registering the same name again would then fail.
    UnregisterClassA(className, appInstance);
}

bool registerWindowClass(SizeMode mode)
{
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = appInstance;
    windowClass.hIcon = LoadIconA(appInstance, MAKEINTRESOURCE(IDI_WOOLBLAST));
    // A size change in the middle of a game gets the gun sight back with the new class.
    windowClass.hCursor = gameRunning ? gunSightCursor : LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Both windows are created with a null menu handle, so they take the class's menu; updateMenu
    // copes with full screen having none.
    windowClass.lpszMenuName = displaySize(mode).fullScreen ? nullptr : MAKEINTRESOURCE(IDR_MENU);
    windowClass.lpszClassName = className;
    return RegisterClassA(&windowClass) != 0;
}

bool fail(const char* message)
{
    setErrorText(message);
    return false;
}

// The left or top edge of a window around a stored centre, kept on the
// desktop whatever the settings held, so its menu bar is always in reach; a
// window larger than the desktop keeps its corner at 0.
int placedEdge(int32_t centre, int size, int desktop)
{
    // The 64-bit sum cannot overflow on an extreme stored centre. With size 656 and desktop 1024,
    // centre 100 gives -228, raised to 0, and centre 900 gives 572, lowered to 368.
    const int64_t edge = int64_t{centre} - size / 2;
    return static_cast<int>(std::clamp<int64_t>(edge, 0, std::max(desktop - size, 0)));
}

bool createWindowedDisplay(SizeMode mode)
{
    const SIZE client = displaySize(mode).client;
    RECT frame{0, 0, client.cx, client.cy};
    // Grows the client size by the caption, borders and one menu row. The left and top edges go
    // negative, so the outer size has to be taken as a difference.
    AdjustWindowRect(&frame, windowedStyle | WS_VISIBLE, TRUE);
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    // Created without WS_VISIBLE; createDisplay shows the window only once everything else is in
    // place.
    mainWindow = CreateWindowExA(WS_EX_APPWINDOW, className, className, windowedStyle,
                                 placedEdge(windowCentreX, width, GetSystemMetrics(SM_CXFULLSCREEN)),
                                 placedEdge(windowCentreY, height, GetSystemMetrics(SM_CYFULLSCREEN)), width, height,
                                 nullptr, nullptr, appInstance, nullptr);
    if (!mainWindow)
        return fail("Error creating window. System resources may be low");
    if (FAILED(DirectDrawCreate(nullptr, &directDraw, nullptr)))
        return fail("Error initializing Direct Draw. System resources may be low");
    if (FAILED(directDraw->SetCooperativeLevel(mainWindow, DDSCL_NORMAL)))
        return fail("Error setting Direct Draw cooperative level. Another Direct Draw program may be in control");

    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (FAILED(directDraw->CreateSurface(&desc, &primarySurface, nullptr)))
        return fail("Error creating Direct Draw surface. System resources may be low");
    desc = DDSURFACEDESC{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    // The back buffer has the scene's size in every windowed mode; the copy to the screen does the
    // scaling.
    desc.dwWidth = sceneWidth;
    desc.dwHeight = sceneHeight;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    if (FAILED(directDraw->CreateSurface(&desc, &backBuffer, nullptr)))
        return fail("Error creating Direct Draw surface. System resources may be low");
    return true;
}

bool createFullScreenDisplay()
{
    mainWindow = CreateWindowExA(WS_EX_TOPMOST, className, className, WS_POPUP, 0, 0, GetSystemMetrics(SM_CXFULLSCREEN),
                                 GetSystemMetrics(SM_CYFULLSCREEN), nullptr, nullptr, appInstance, nullptr);
    if (!mainWindow)
        return fail("Error creating window. System resources may be low");
    if (FAILED(DirectDrawCreate(nullptr, &directDraw, nullptr)))
        return fail("Error initializing Direct Draw. System resources may be low");
    if (FAILED(directDraw->SetCooperativeLevel(mainWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)))
        return fail("Error capturing exclusive mode. Another Direct Draw program may be in control");
    // Needs the exclusive level set just above. 8-bit colour is tried only when the 16-bit mode is
    // refused.
    if (FAILED(directDraw->SetDisplayMode(sceneWidth, sceneHeight, 16)) &&
        FAILED(directDraw->SetDisplayMode(sceneWidth, sceneHeight, 8)))
        return fail("Error setting exclusive mode resolution");

    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    if (FAILED(directDraw->CreateSurface(&desc, &primarySurface, nullptr)))
        return fail("Error creating Direct Draw surface. System resources may be low");
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    // The back buffer belongs to the flip chain, but this call adds a reference of its own, so it
    // is released separately like the windowed one.
    if (FAILED(primarySurface->GetAttachedSurface(&caps, &backBuffer)))
        return fail("Error creating Direct Draw surface. System resources may be low");
    return true;
}

} // namespace

// The clipper, the surfaces and DirectDraw in the reverse of their making,
// the desktop's mode given back, then the window.
void releaseWindowAndDirectDraw()
{
    releaseObject(screenClipper);
    releaseObject(backBuffer);
    releaseObject(primarySurface);
    if (directDraw) {
        directDraw->RestoreDisplayMode();
        releaseObject(directDraw);
    }
    if (mainWindow) {
        DestroyWindow(mainWindow);
        mainWindow = nullptr;
    }
}

bool createDisplay(SizeMode newSizeMode)
{
    // The old display goes first because both would use the same class name and globals. From here
    // on a failure leaves no working display, and the caller must build another or quit.
    releaseDisplay();
    if (!registerWindowClass(newSizeMode))
        return fail("Error registering window class. System resources may be low");
    bool made;
    if (displaySize(newSizeMode).fullScreen) {
        // The full-screen window's own moves are no windowed position: the
        // next window opens where the last one was.
        int32_t centreX = windowCentreX;
        int32_t centreY = windowCentreY;
        made = createFullScreenDisplay();
        // Put back before the result is checked, so a failed attempt does not lose the position
        // either.
        windowCentreX = centreX;
        windowCentreY = centreY;
    } else {
        made = createWindowedDisplay(newSizeMode);
    }
    if (!made)
        return false;

    // A new surface's contents are undefined, so it is blacked before anything can be presented.
    // Without a resource module the pool is skipped and the display still counts as made.
    fillColor(backBuffer, RGB(0, 0, 0), nullptr);
    if (resourceModule && !loadGraphicsPool(showingPoolName()))
        return fail("Error loading graphics pool. System resources may be low");

    // Tied to the window, the clipper keeps blits to the primary surface inside its visible area
    // and off other windows.
    if (FAILED(directDraw->CreateClipper(0, &screenClipper, nullptr)) ||
        FAILED(screenClipper->SetHWnd(0, mainWindow)) || FAILED(primarySurface->SetClipper(screenClipper)))
        return fail("Error creating Direct Draw clipper. System resources may be low");

    // Missing sound does not fail the display. The flag must be set before updateMenu below, which
    // greys the sound item when it is 0.
    if (initDirectSound()) {
        soundAvailable = 1;
        loadScreenSounds();
    } else {
        soundAvailable = 0;
    }

    updateMenu(nullptr);
    UpdateWindow(mainWindow);
    ShowWindow(mainWindow, SW_SHOW);
    SetForegroundWindow(mainWindow);
    SetFocus(mainWindow);
    return true;
}

bool initDirectSound()
{
    if (FAILED(DirectSoundCreate(nullptr, &directSound, nullptr)))
        return false;
    if (FAILED(directSound->SetCooperativeLevel(mainWindow, DSSCL_EXCLUSIVE)))
        return false;
    // The primary buffer keeps running, looping, for the whole run.
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    LPDIRECTSOUNDBUFFER primaryBuffer = nullptr;
    if (FAILED(directSound->CreateSoundBuffer(&desc, &primaryBuffer, nullptr)))
        return false;
    HRESULT played = primaryBuffer->Play(0, 0, DSBPLAY_LOOPING);
    primaryBuffer->Release();
    return SUCCEEDED(played);
}

void changeSizeMode(SizeMode newSizeMode)
{
    // The size already showing, chosen over one given for this run, is the
    // player's choice all the same.
    if (newSizeMode == sizeMode) {
        // Clears the forced flag, so saveSettings writes sizeMode and not the stored size it had
        // set aside.
        sizeModeChosen();
        return;
    }
    if (createDisplay(newSizeMode)) {
        // Assigned only after success: until then sizeMode names the size to fall back to.
        sizeMode = newSizeMode;
        // Remembers the last windowed size for toggleFullScreen: going from Large to full screen
        // leaves Large here, and the next toggle returns to it.
        if (!fullScreenShowing())
            windowedSizeMode = sizeMode;
        sizeModeChosen();
        // createDisplay updated the menu while sizeMode still held the old size, so the size check
        // mark has to be set again.
        updateMenu(nullptr);
        return;
    }
    // The new size's failure is not reported; only a failed fallback is.
    setErrorText(nullptr);
    // Starts by releasing whatever the failed attempt left behind.
    if (!createDisplay(sizeMode)) {
        // Replaces the more specific text that createDisplay has just stored. The main loop sees
        // the quit request once no message is waiting.
        setErrorText("Could not change modes, and could not restore original mode. System resources may be low");
        quitRequested = 1;
    }
}

void toggleFullScreen()
{
    changeSizeMode(fullScreenShowing() ? windowedSizeMode : fullScreenSize);
}
