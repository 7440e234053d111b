#include "window_icon.h"

#include <SDL_syswm.h>

#include <vector>

namespace wb {
namespace {

// _NET_WM_ICON: width, height and the ARGB pixels of each image in turn,
// in the longs that Xlib takes for 32-bit properties.
std::vector<unsigned long> iconProperty(const IconImage* sizes, int count)
{
    std::vector<unsigned long> values;
    for (int i = 0; i < count; ++i) {
        const IconImage& image = sizes[i];
        values.push_back(static_cast<unsigned long>(image.width));
        values.push_back(static_cast<unsigned long>(image.height));
        values.insert(values.end(), image.argb, image.argb + static_cast<size_t>(image.width) * image.height);
    }
    return values;
}

void offerEverySize(SDL_Window* window, const IconImage* sizes, int count)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    const std::vector<unsigned long> values = iconProperty(sizes, count);
    XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
    XFlush(display);
}

} // namespace

void showWindowIcon(SDL_Window* window, const IconImage* sizes, int count)
{
    if (count <= 0)
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(sizes[0].argb), sizes[0].width,
                                                              sizes[0].height, 32, sizes[0].width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    // On X11 the desktop takes every size; elsewhere the one image does.
    if (count > 1)
        offerEverySize(window, sizes, count);
}

} // namespace wb
