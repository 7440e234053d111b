/*
 * Reads the window manager's full-screen state straight from X11, either on demand or when a
 * property change arrives as an SDL system event. Both ways go through x11Window, which gets the
 * native handles from SDL, and fullScreenState, which searches the window's state list. Under
 * another window system, such as Wayland, both answer false. The change events arrive only after
 * watchDesktopFullScreen has enabled them.
 */
#include "desktop_full_screen.h"

#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>

namespace wb {

namespace {

int reportXError(Display* display, XErrorEvent* error)
{
    if (std::getenv("WOOLBLAST_DEBUG")) {
        char text[128];
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "woolblast: X error (request %d on 0x%lx): %s\n", error->request_code, error->resourceid,
                     text);
    }
    // Xlib ignores this value; it is returning at all that lets the program go on.
    return 0;
}

} // namespace

void survivePastXErrors()
{
    XSetErrorHandler(reportXError);
}

void watchDesktopFullScreen()
{
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

namespace {

bool x11Window(SDL_Window* window, Display** display, Window* xWindow)
{
    SDL_SysWMinfo info;
    // SDL checks the version in the struct before filling it, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    *display = info.info.x11.display;
    *xWindow = info.info.x11.window;
    return true;
}

bool fullScreenState(Display* display, Window window)
{
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom full = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) !=
        Success)
        return false;
    bool found = false;
    // Xlib hands over 32-bit items as an array of longs, whatever the size of long, so reading
    // them as Atom is right on 64-bit systems too. A window without the property gives format 0
    // and counts as not full screen.
    if (data && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i)
            found = found || atoms[i] == full;
    }
    if (data)
        XFree(data);
    return found;
}

} // namespace

bool desktopShowsFullScreen(SDL_Window* window)
{
    Display* display;
    Window xWindow;
    return x11Window(window, &display, &xWindow) && fullScreenState(display, xWindow);
}

bool desktopFullScreenChanged(const SDL_Event& event, SDL_Window* window, bool* fullScreen)
{
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    Display* display;
    Window xWindow;
    // The type comes first, as the xproperty fields hold meaning only for a PropertyNotify;
    // x11Window then sets display before the atom comparison uses it.
    if (x.type != PropertyNotify || !x11Window(window, &display, &xWindow) || x.xproperty.window != xWindow ||
        x.xproperty.atom != XInternAtom(display, "_NET_WM_STATE", False))
        return false;
    *fullScreen = fullScreenState(display, xWindow);
    return true;
}

} // namespace wb
