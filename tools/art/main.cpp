// Draws every picture of the game into the asset folder:
//   woolblast_art ASSET_FOLDER
// and, for judging the art by eye:
//   woolblast_art --contact-sheet OUT.png [--scale N] [NAME-PREFIX or POOL...]
//   (chosen frames at 4×, all of them at 2×, unless a scale is given)
//   woolblast_art --pasture OUT.png
#include "contact_sheet.h"
#include "fonts.h"
#include "icon_cursor.h"
#include "pictures.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

bool writeAssets(const std::string& folder)
{
    if (!art::letteringFontsInstalled())
        return false;
    std::filesystem::create_directories(folder + "/icons");
    bool ok = true;
    for (const art::PoolInfo& info : art::pools()) {
        std::string path = folder + "/" + std::string(info.name) + ".bmp";
        if (!art::writeBmp(art::drawPool(info.id), path)) {
            std::fprintf(stderr, "woolblast_art: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    if (!art::writeIcon(folder + "/woolblast.ico", folder + "/icons")) {
        std::fprintf(stderr, "woolblast_art: cannot write the icon\n");
        ok = false;
    }
    if (!art::writeCursor(folder + "/gunsight.cur")) {
        std::fprintf(stderr, "woolblast_art: cannot write the cursor\n");
        ok = false;
    }
    return ok;
}

int run(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--contact-sheet") == 0) {
        int first = 3, scale = 0;
        if (argc >= 5 && std::strcmp(argv[3], "--scale") == 0) {
            scale = std::atoi(argv[4]);
            first = 5;
        }
        std::vector<std::string> prefixes(argv + first, argv + argc);
        if (scale < 1) {
            scale = prefixes.empty() ? 2 : 4;
        }
        return art::writeContactSheet(argv[2], prefixes, scale) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--pasture") == 0) {
        return art::writePasturePreview(argv[2]) ? 0 : 1;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: woolblast_art ASSET_FOLDER | --contact-sheet OUT.png [--scale N] [PREFIX...] | "
                             "--pasture OUT.png\n");
        return 2;
    }
    return writeAssets(argv[1]) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    int status = run(argc, argv);
    // Cairo's and fontconfig's caches go too, so leak checks see a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
    return status;
}
