// The system's fonts through fontconfig: Liberation Sans, else the
// configured sans-serif.
#include "os/fonts.h"

#include <fontconfig/fontconfig.h>

namespace wb::os {
namespace {

// Loaded once and freed at exit.
struct Configuration {
    FcConfig* fonts = FcInitLoadConfigAndFonts();
    ~Configuration() { FcConfigDestroy(fonts); }
};

FcConfig* configuration()
{
    // Built on the first call and shared by later ones, so the fonts are scanned once; a failed
    // load is kept too, as null.
    static Configuration instance;
    return instance.fonts;
}

} // namespace

bool findSwissFont(bool bold, bool italic, FontFile* found)
{
    FcConfig* fonts = configuration();
    if (!fonts)
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Liberation Sans"));
    // Families are preferred in the order added, so this one serves when the first is not
    // installed.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Matching needs both substitutions first: the configuration's rules, then defaults for
    // whatever is still unset.
    FcConfigSubstitute(fonts, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(fonts, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    FcChar8* file = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) {
        // The string belongs to `match`, so it is copied before the pattern is destroyed.
        found->path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &found->index);
        // The default stands when the pattern has no such value, as with the slant below.
        FcBool embolden = FcFalse;
        FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
        found->embolden = embolden;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        // If italic is asked for and only an upright face is found, this is true; a face already
        // italic or oblique leaves it false.
        found->oblique = italic && slant == FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
    return ok;
}

} // namespace wb::os
