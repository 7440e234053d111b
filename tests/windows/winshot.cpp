// Looks at a game window's 640x480 client area for the Windows build's tests:
// grabs it straight from the X server (fast enough to follow frames), counts
// or finds colours in it, saves it, and compares saved pictures.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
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
                         "       | stills WINDOW TOP FOLDER SECONDS HOLD_MS [UNTIL_RRGGBB UNTIL_COUNT]\n"
                         "       | follow WINDOW TOP FOLDER SECONDS\n");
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

struct Difference {
    int largest = 0;    // the largest channel difference
    long differing = 0; // pixels with a channel more than 8 apart
    long solid = 0;     // differing pixels whose eight neighbours differ too
};

Difference difference(const Picture& first, const Picture& second)
{
    Difference d;
    std::vector<bool> differs(first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        int pixelLargest = 0;
        for (int shift = 0; shift < 24; shift += 8)
            pixelLargest = std::max(pixelLargest, std::abs(static_cast<int>((first[i] >> shift) & 0xFF) -
                                                           static_cast<int>((second[i] >> shift) & 0xFF)));
        d.largest = std::max(d.largest, pixelLargest);
        differs[i] = pixelLargest > 8;
        d.differing += differs[i];
    }
    // Anti-aliasing changes the edges of shapes, a line or two of pixels
    // wide; a moved, missing or recoloured shape differs in blocks.
    for (int y = 1; y < height - 1; ++y)
        for (int x = 1; x < width - 1; ++x) {
            bool block = true;
            for (int dy = -1; dy <= 1 && block; ++dy)
                for (int dx = -1; dx <= 1 && block; ++dx)
                    block = differs[(y + dy) * width + x + dx];
            d.solid += block;
        }
    return d;
}

// Two pictures are alike when at most 2 % of their pixels differ (a channel
// more than 8 apart) and at most 50 of those have eight differing
// neighbours: text anti-aliasing moves a glyph's outline by a pixel or two,
// while a moved, missing or recoloured shape differs in blocks.
constexpr long maxDiffering = width * height / 50;
constexpr long maxSolid = 50;

bool alike(const Difference& d)
{
    return d.differing <= maxDiffering && d.solid <= maxSolid;
}

// What ends a capture: a picture with at least `count` pixels of the colour.
struct Until {
    uint32_t colour = 0;
    long count = 0;
};

bool reached(const Picture& picture, const Until& until)
{
    return until.count > 0 && std::count(picture.begin(), picture.end(), until.colour) >= until.count;
}

// Saves each picture that the window holds unchanged for at least holdMs
// (and that differs from the last one saved), for the given seconds or
// until a picture shows what `until` asks: the still moments of an
// animation, whatever its timing on this machine.
int stills(Display* display, Window window, int top, const std::string& folder, double seconds, int holdMs,
           const Until& until)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    Picture current, held, saved;
    auto heldSince = Clock::now();
    int count = 0;
    while (Clock::now() < end) {
        if (!grab(display, window, top, current))
            return 1;
        if (reached(current, until))
            break;
        if (current != held) {
            held.swap(current);
            heldSince = Clock::now();
        } else if (held != saved && Clock::now() - heldSince >= std::chrono::milliseconds(holdMs)) {
            char name[32];
            std::snprintf(name, sizeof name, "/%04d.ppm", count++);
            if (!save(held, folder + name))
                return 1;
            saved = held;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::printf("%d\n", count);
    return 0;
}

// The saved pictures of a folder that show something (not all black).
std::vector<std::pair<std::string, Picture>> litPictures(const std::string& folder)
{
    std::vector<std::pair<std::string, Picture>> found;
    for (int i = 0;; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/%04d.ppm", i);
        Picture picture;
        if (!load((folder + name).c_str(), picture))
            break;
        long lit = 0;
        for (const uint32_t pixel : picture)
            lit += pixel != 0;
        if (lit > 1000)
            found.emplace_back(folder + name, std::move(picture));
    }
    return found;
}

// Watches the window until it has shown a picture alike to each lit picture
// of the folder, or for the given seconds; prints each one's closest match
// and fails if one has none. A picture counts once two grabs in a row agree,
// so a frame caught while it is drawn never does. Every frame the game
// presents lasts 50 ms or more, so none is missed however the window's
// program is paced.
int follow(Display* display, Window window, int top, const std::string& folder, double seconds)
{
    const auto wanted = litPictures(folder);
    if (wanted.empty()) {
        std::printf("no pictures in %s\n", folder.c_str());
        return 1;
    }
    std::vector<Difference> best(wanted.size(), Difference{255, width * height, width * height});
    size_t matched = 0;
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    Picture current, previous, compared;
    while (matched < wanted.size() && Clock::now() < end) {
        if (!grab(display, window, top, current))
            return 1;
        if (current == previous && current != compared) {
            for (size_t i = 0; i < wanted.size(); ++i) {
                if (alike(best[i]))
                    continue;
                if (const Difference d = difference(wanted[i].second, current); d.differing < best[i].differing) {
                    best[i] = d;
                    matched += alike(d);
                }
            }
            compared = current;
        }
        previous.swap(current);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (size_t i = 0; i < wanted.size(); ++i)
        std::printf("%s %s: %ld pixels differ (%ld in blocks), by %d at most\n", alike(best[i]) ? "same" : "DIFFERENT",
                    wanted[i].first.c_str(), best[i].differing, best[i].solid, best[i].largest);
    return matched == wanted.size() ? 0 : 1;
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
    if (command == "stills" && (argc == 7 || argc == 9)) {
        const Until until = argc == 9 ? Until{*colours(argv + 7, argv + 8).begin(), std::atol(argv[8])} : Until{};
        result = stills(display, window, top, argv[4], std::atof(argv[5]), std::atoi(argv[6]), until);
    } else if (command == "follow" && argc == 6) {
        result = follow(display, window, top, argv[4], std::atof(argv[5]));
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
    if (argc < 4)
        return usage();
    return onWindow(argc, argv);
}
