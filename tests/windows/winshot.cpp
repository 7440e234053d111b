// Looks at a game window's 640x480 client area for the Windows build's tests:
// grabs it straight from the X server (fast enough to follow frames), counts
// or finds colours in it, saves it, and compares saved pictures.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int width = 640;
constexpr int height = 480;

using Picture = std::vector<uint32_t>; // 0xRRGGBB, row by row

int usage()
{
    std::fprintf(stderr, "usage: winshot count WINDOW TOP RRGGBB... | lit WINDOW TOP | find WINDOW TOP RRGGBB\n"
                         "       | burst WINDOW TOP FOLDER COUNT INTERVAL_MS | compare A.ppm B.ppm\n");
    return 2;
}

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

bool grab(Display* display, Window window, int top, Picture& picture)
{
    XImage* image = XGetImage(display, window, 0, top, width, height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    picture.resize(width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture[y * width + x] = static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu;
    XDestroyImage(image);
    return true;
}

bool save(const Picture& picture, const std::string& path)
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << width << ' ' << height << "\n255\n";
    for (const uint32_t pixel : picture) {
        const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
        file.write(rgb, 3);
    }
    return static_cast<bool>(file);
}

bool load(const char* path, Picture& picture)
{
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, maximum = 0;
    file >> magic >> w >> h >> maximum;
    file.get();
    if (magic != "P6" || w != width || h != height || maximum != 255)
        return false;
    std::vector<unsigned char> bytes(width * height * 3);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return false;
    picture.resize(width * height);
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = bytes[i * 3] << 16 | bytes[i * 3 + 1] << 8 | bytes[i * 3 + 2];
    return true;
}

std::set<uint32_t> colours(char** first, char** last)
{
    std::set<uint32_t> wanted;
    for (char** at = first; at != last; ++at)
        wanted.insert(static_cast<uint32_t>(std::strtoul(*at + (**at == '#'), nullptr, 16)));
    return wanted;
}

// A pixel of the colour whose 7x7 neighbourhood is all that colour: well
// inside a shape of it, not on an edge or a speck.
int find(const Picture& picture, uint32_t colour)
{
    for (int y = 3; y < height - 3; ++y)
        for (int x = 3; x < width - 3; ++x) {
            bool inside = true;
            for (int dy = -3; dy <= 3 && inside; ++dy)
                for (int dx = -3; dx <= 3 && inside; ++dx)
                    inside = picture[(y + dy) * width + x + dx] == colour;
            if (inside) {
                std::printf("%d %d\n", x, y);
                return 0;
            }
        }
    return 1;
}

// How far apart two pictures are: the largest channel difference, and how
// many pixels differ by more than 8 in some channel.
int compare(const char* a, const char* b)
{
    Picture first, second;
    if (!load(a, first) || !load(b, second))
        return 2;
    int largest = 0;
    long differing = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        int pixelLargest = 0;
        for (int shift = 0; shift < 24; shift += 8)
            pixelLargest = std::max(pixelLargest, std::abs(static_cast<int>((first[i] >> shift) & 0xFF) -
                                                           static_cast<int>((second[i] >> shift) & 0xFF)));
        largest = std::max(largest, pixelLargest);
        differing += pixelLargest > 8;
    }
    std::printf("%d %ld\n", largest, differing);
    return 0;
}

int onWindow(int argc, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "winshot: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const std::string command = argv[1];
    const Window window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    const int top = std::atoi(argv[3]);
    Picture picture;
    int result = 1;
    if (command == "burst" && argc == 7) {
        const int count = std::atoi(argv[5]);
        const auto interval = std::chrono::milliseconds(std::atoi(argv[6]));
        auto next = std::chrono::steady_clock::now();
        result = 0;
        for (int i = 0; i < count && result == 0; ++i) {
            std::this_thread::sleep_until(next);
            next += interval;
            char name[32];
            std::snprintf(name, sizeof name, "/%04d.ppm", i);
            result = grab(display, window, top, picture) && save(picture, argv[4] + std::string(name)) ? 0 : 1;
        }
    } else if (!grab(display, window, top, picture)) {
        std::fprintf(stderr, "winshot: cannot read the window\n");
    } else if (command == "count" && argc >= 5) {
        const std::set<uint32_t> wanted = colours(argv + 4, argv + argc);
        long count = 0;
        for (const uint32_t pixel : picture)
            count += wanted.count(pixel);
        std::printf("%ld\n", count);
        result = 0;
    } else if (command == "lit" && argc == 4) {
        long count = 0;
        for (const uint32_t pixel : picture)
            count += pixel != 0;
        std::printf("%ld\n", count);
        result = 0;
    } else if (command == "find" && argc == 5) {
        result = find(picture, *colours(argv + 4, argv + 5).begin());
    } else {
        result = usage();
    }
    XCloseDisplay(display);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "compare") == 0)
        return compare(argv[2], argv[3]);
    if (argc < 4)
        return usage();
    return onWindow(argc, argv);
}
