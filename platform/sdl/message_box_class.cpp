// Part of woolblast-message (platform/program/message_box_main.cpp).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// SDL's box window has no class, by which docks place a window with its
// program and window rules find it: it is given the game's class, under the
// helper's own name, as SDL maps it (the program's own definition comes
// first for SDL's call), before it is raised and mapped as Xlib's would.
extern "C" int XMapRaised(Display* display, Window window)
{
    char name[] = "woolblast-message";
    char programClass[] = "woolblast";
    XClassHint hint{name, programClass};
    XSetClassHint(display, window, &hint);
    XRaiseWindow(display, window);
    return XMapWindow(display, window);
}
