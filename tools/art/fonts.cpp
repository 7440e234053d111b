/*
 * Asks fontconfig for each lettering font by name and counts it as installed only if the best
 * match bears that very name.
 */
#include "fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace art {
namespace {

// What fontconfig gives for the family is the family itself, not a stand-in.
bool installed(const char* family)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern)
        return false;
    // Both substitutions have to come before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* found = nullptr;
    // The string found points into match, so it is compared before match is destroyed.
    bool same = match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
                std::strcmp(reinterpret_cast<const char*>(found), family) == 0;
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return same;
}

} // namespace

bool letteringFontsInstalled()
{
    // A missing font does not end the loop, so one run names both if both are missing.
    bool all = true;
    for (const char* family : {"Liberation Sans", "Liberation Serif"}) {
        if (!installed(family)) {
            std::fprintf(stderr, "woolblast_art: the font %s is not installed (on Debian: fonts-liberation2)\n",
                         family);
            all = false;
        }
    }
    return all;
}

} // namespace art
