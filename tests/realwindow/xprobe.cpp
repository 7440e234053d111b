// A small X client for the real-window tests: closes a window the way a
// window manager's close button does (WM_DELETE_WINDOW), asks the window
// manager to show it full screen or not as a desktop's shortcut does
// (_NET_WM_STATE), reads its icon,
// times the first picture of the game's window, and examines a screenshot.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Windows come and go while the probe looks (the game's own probe window,
// a window being rebuilt): an error about one only means it is gone.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

int usage()
{
    std::fprintf(
        stderr,
        "usage: xprobe close WINDOW | fullscreen WINDOW on|off | icon WINDOW | first-picture TITLE TIMEOUT_MS | "
        "examine FILE.ppm MENU_HEIGHT\n");
    return 2;
}

int closeWindow(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(display, window, False, NoEventMask, &event))
        return 1;
    XSync(display, False);
    return 0;
}

int askFullScreen(Display* display, Window window, bool on)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = on ? 1 : 0; // _NET_WM_STATE_ADD or _REMOVE
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[3] = 2; // from a pager or a shortcut, not the program
    if (!XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                    &event))
        return 1;
    XSync(display, False);
    return 0;
}

bool titled(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool same = std::strcmp(name, title) == 0;
    XFree(name);
    return same;
}

Window findWindow(Display* display, const char* title)
{
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (titled(display, children[i], title) && XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

bool showsAnything(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool any = false;
    for (int y = 0; y < attributes.height && !any; y += 2)
        for (int x = 0; x < attributes.width && !any; x += 2)
            any = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
    XDestroyImage(image);
    return any;
}

// Milliseconds from this probe's start until the window shows its first
// picture; the caller starts the game right after the probe.
int firstPicture(Display* display, const char* title, long timeoutMs)
{
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    };
    while (elapsed() < timeoutMs) {
        if (const Window window = findWindow(display, title); window && showsAnything(display, window)) {
            std::printf("%ld\n", static_cast<long>(elapsed()));
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 1;
}

// Prints the size of each image of the window's icon (_NET_WM_ICON) as
// WIDTHxHEIGHT, in the order given, on one line.
int printIcon(Display* display, Window window)
{
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) != Success ||
        !data || count < 2) {
        if (data)
            XFree(data);
        return 1;
    }
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    const char* separator = "";
    for (unsigned long at = 0; at + 2 <= count; at += 2 + values[at] * values[at + 1]) {
        std::printf("%s%lux%lu", separator, values[at], values[at + 1]);
        separator = " ";
    }
    std::printf("\n");
    XFree(data);
    return 0;
}

// Prints the menu bar's mean brightness and the client area's brightest
// channel, 0..255, from a binary PPM.
int examine(const char* path, int menuHeight)
{
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    file >> magic >> width >> height >> maximum;
    file.get();
    if (magic != "P6" || width <= 0 || height <= menuHeight || maximum != 255)
        return 1;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    if (!file.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size())))
        return 1;
    const size_t barBytes = static_cast<size_t>(width) * menuHeight * 3;
    unsigned long long barSum = 0;
    for (size_t i = 0; i < barBytes; ++i)
        barSum += pixels[i];
    unsigned clientMax = 0;
    for (size_t i = barBytes; i < pixels.size(); ++i)
        clientMax = std::max<unsigned>(clientMax, pixels[i]);
    std::printf("%llu %u\n", barBytes ? barSum / barBytes : 0, clientMax);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string command = argv[1];
    if (command == "examine" && argc == 4)
        return examine(argv[2], std::atoi(argv[3]));
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xprobe: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    int result;
    if (command == "close" && argc == 3)
        result = closeWindow(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
    else if (command == "fullscreen" && argc == 4)
        result = askFullScreen(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)),
                               std::strcmp(argv[3], "on") == 0);
    else if (command == "icon" && argc == 3)
        result = printIcon(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
    else if (command == "first-picture" && argc == 4)
        result = firstPicture(display, argv[2], std::atol(argv[3]));
    else
        result = usage();
    XCloseDisplay(display);
    return result;
}
