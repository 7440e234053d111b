// Plays the real game on the headless backend and writes what the player
// would have seen at chosen moments as PNGs, for judging the art in place:
//   woolblast_shots OUT_FOLDER
// The intro runs undisturbed, a game is started, and a few rockets and
// railgun shots are fired at the sheep; last comes the about screen.
#include <windows.h>

#include "game/actor.h"
#include "headless.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string folder;

void save(const char* name)
{
    headless::Picture p = headless::lastPicture();
    if (p.width == 0) {
        return;
    }
    int height = p.height - p.menuBarHeight;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, p.width, height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < p.width; ++x) {
            row[x] = p.client(x, y);
        }
    }
    cairo_surface_mark_dirty(s);
    std::string path = folder + "/" + name + ".png";
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "woolblast_shots: cannot write %s\n", path.c_str());
    }
    cairo_surface_destroy(s);
}

// The middle of the first sheep on the pasture, or the middle of the screen.
POINT target()
{
    for (const Actor& s : sheep) {
        int w = s.srcRight - s.srcLeft + 1, h = s.srcBottom - s.srcTop + 1;
        int left = s.x + (s.mirrored ? s.mirrorOffsetX : 0), top = s.y + s.offsetY;
        if (s.state != Absent && left + w / 2 > 0 && left + w / 2 < 640 && top + h / 2 > 0 && top + h / 2 < 480) {
            return {left + w / 2, top + h / 2};
        }
    }
    return {320, 240};
}

struct Moment {
    uint32_t atMs;
    const char* name;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: woolblast_shots OUT_FOLDER\n");
        return 2;
    }
    folder = argv[1];
    headless::install();
    headless::setCalendarSeconds(1000000000);
    static const Moment moments[] = {
        {3000, "intro_typing"}, {7000, "intro_emblem"}, {9000, "intro_emblem_fading"}, {14000, "intro_sheep"},
        {18000, "intro_sign"},  {22000, "intro_title"}, {31000, "intro_curtain"},      {38000, "game_empty"},
    };
    for (const Moment& m : moments) {
        headless::schedule(m.atMs, [m] { save(m.name); });
    }
    headless::schedule(36000, [] { headless::pressKey(VK_F2); });
    // Pictures of the game every few seconds; rockets and the railgun now
    // and then, aimed at the middle of each row.
    for (int i = 0; i < 24; ++i) {
        uint32_t at = 42000 + uint32_t(i) * 2500;
        static char names[24][16];
        std::snprintf(names[i], sizeof names[i], "game_%02d", i);
        headless::schedule(at, [i] { save(names[i]); });
        if (i % 4 == 1) {
            // The weapon first (changing it blocks the gun for a moment), then the shot.
            headless::schedule(at - 1500, [i] { headless::pressKey(i % 8 == 1 ? '4' : '3'); });
            headless::schedule(at - 150, [] {
                POINT p = target();
                headless::moveMouse(p.x, p.y);
                headless::click(p.x, p.y);
            });
        }
    }
    // Then the about screen: the portrait, and a credits page over it.
    constexpr uint32_t about = 42000 + 24 * 2500;
    headless::schedule(about, [] { headless::pressKey(VK_F9); });
    headless::schedule(about + 5200, [] { save("about_portrait"); });
    headless::schedule(about + 9000, [] { save("about_page0"); });
    headless::schedule(about + 9000 + 9500 * 2, [] { save("about_page2"); });
    headless::schedule(about + 9000 + 9500 * 7, [] { save("about_page7"); });
    headless::setTimeLimit(about + 9000 + 9500 * 8);
    return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
}
