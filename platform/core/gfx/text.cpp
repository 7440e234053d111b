// The Swiss family through FreeType, its files found by the OS port. One
// FreeType library serves every font; each font owns its face and a cache of
// its glyphs, so fonts used from different threads never share mutable state.
#include "text.h"

#include "os/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wb {
namespace {

// FreeType asks that faces of one library are made and freed one at a time.
// The library stays to the end, as fonts may still be closed by late
// destructors.
struct FreeType {
    FT_Library library = nullptr;
    std::mutex faces;
    FreeType() { FT_Init_FreeType(&library); }
};

FreeType& freeType()
{
    // Built on first use; the language makes sure that threads arriving together get one finished
    // instance.
    static FreeType instance;
    return instance;
}

struct Glyph {
    int left = 0; // bitmap offset from the pen position
    int top = 0;  // bitmap rows above the baseline
    int width = 0;
    int rows = 0;
    int advance = 0; // pixels
    // One byte for each pixel, rows from the top, packed at exactly width bytes without padding. A
    // space has an advance but no rows.
    std::vector<uint8_t> coverage;
};

// The game's strings are in the Western Windows code page: only 0x80-0x9F
// differ from Latin-1.
constexpr std::array<uint16_t, 32> windows1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Turns a byte of text into Unicode: 0x80 becomes 0x20AC through the table, while 0xE9 is the same
// in both and passes unchanged.
FT_ULong codePoint(unsigned char c)
{
    if (c >= 0x80 && c < 0xA0)
        return windows1252High[c - 0x80];
    return c;
}

// The cell is the font's Windows ascent plus descent where the face has them,
// as text cells are measured on the platform the game was written for.
void cellMetrics(FT_Face face, int* ascentUnits, int* descentUnits)
{
    // The table is missing in some faces, which gives null. The fallback negates the descender
    // because FreeType counts it as negative below the baseline, while the callers want a positive
    // depth.
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        *ascentUnits = os2->usWinAscent;
        *descentUnits = os2->usWinDescent;
    } else {
        *ascentUnits = face->ascender;
        *descentUnits = -face->descender;
    }
}

} // namespace

struct Font {
    FT_Face face = nullptr;
    int cellHeight = 0;
    int ascent = 0;
    bool embolden = false;
    bool oblique = false;
    // Indexed by the text's byte, not by code point, and filled on first use. A glyph stays where
    // it is once made, so references to it last as long as the font.
    std::array<std::unique_ptr<Glyph>, 256> glyphs;

    // Also runs when openFont gives up halfway, and takes the faces lock itself, so a font must
    // never be destroyed while that lock is held.
    ~Font()
    {
        std::lock_guard lock(freeType().faces);
        FT_Done_Face(face);
    }

    const Glyph& glyph(unsigned char c);
};

// Returns the cached glyph or makes it. This changes the cache and the face's glyph slot, so one
// font must not be used by two threads at once, not even for measuring.
const Glyph& Font::glyph(unsigned char c)
{
    if (glyphs[c])
        return *glyphs[c];
    auto made = std::make_unique<Glyph>();
    FT_UInt index = FT_Get_Char_Index(face, codePoint(c));
    // The glyph is loaded without being rendered, because the bold and slant below work on the
    // outline.
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) == 0) {
        FT_GlyphSlot slot = face->glyph;
        if (embolden)
            FT_GlyphSlot_Embolden(slot);
        if (oblique)
            FT_GlyphSlot_Oblique(slot);
        // The advance is in 64ths of a pixel and is rounded to the nearest: 416, or 6.5 pixels,
        // gives 7. It is read after emboldening, which can widen it.
        made->advance = static_cast<int>((slot->advance.x + 32) >> 6);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bitmap = slot->bitmap;
            made->left = slot->bitmap_left;
            made->top = slot->bitmap_top;
            made->width = static_cast<int>(bitmap.width);
            made->rows = static_cast<int>(bitmap.rows);
            made->coverage.resize(static_cast<size_t>(made->width) * made->rows);
            for (int row = 0; row < made->rows; ++row) {
                // FreeType's rows may be padded, so its pitch can differ from the width and each
                // row is copied by itself.
                const uint8_t* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
                std::copy(line, line + made->width, made->coverage.begin() + static_cast<ptrdiff_t>(row) * made->width);
            }
        }
    }
    // A glyph that failed to load is stored too, empty and without advance, so it is not tried
    // again on every use.
    glyphs[c] = std::move(made);
    return *glyphs[c];
}

Font* openFont(int cellHeight, int weight, bool italic)
{
    if (cellHeight <= 0 || !freeType().library)
        return nullptr;
    os::FontFile file;
    if (!os::findSwissFont(weight >= 600, italic, &file))
        return nullptr;
    auto font = std::make_unique<Font>();
    {
        std::lock_guard lock(freeType().faces);
        if (FT_New_Face(freeType().library, file.path.c_str(), file.index, &font->face) != 0)
            return nullptr;
    }
    int ascentUnits = 0;
    int descentUnits = 0;
    cellMetrics(font->face, &ascentUnits, &descentUnits);
    if (ascentUnits + descentUnits <= 0)
        return nullptr;
    double cellUnits = ascentUnits + descentUnits;
    double emPixels = cellHeight * font->face->units_per_EM / cellUnits;
    if (FT_Set_Char_Size(font->face, 0, static_cast<FT_F26Dot6>(std::lround(emPixels * 64)), 72, 72) != 0)
        return nullptr;
    font->cellHeight = cellHeight;
    font->ascent = static_cast<int>(std::lround(cellHeight * ascentUnits / cellUnits));
    font->embolden = file.embolden;
    font->oblique = file.oblique;
    return font.release();
}

void closeFont(Font* font)
{
    delete font;
}

int fontAscent(const Font* font)
{
    return font ? font->ascent : 0;
}

int fontCellHeight(const Font* font)
{
    return font ? font->cellHeight : 0;
}

// Adds up whole-pixel advances without kerning, just as renderText moves its pen, so the two
// agree. Exactly length bytes are read; a zero byte doesn't end the text.
int textWidth(Font* font, const char* text, int length)
{
    if (!font || !text)
        return 0;
    int width = 0;
    for (int i = 0; i < length; ++i)
        width += font->glyph(static_cast<unsigned char>(text[i])).advance;
    return width;
}

// Draws with the cell's top left corner at x, y, clipped to a target of width by height pixels.
// Pixels reach the caller through plot, one call for each visible glyph row; the coverage pointer
// is into the glyph cache, and zero bytes are included.
void renderText(Font* font, const char* text, int length, int x, int y, int width, int height, TextRunFn plot,
                void* context)
{
    if (!font || !text)
        return;
    int baseline = y + font->ascent;
    int pen = x;
    for (int i = 0; i < length; ++i) {
        const Glyph& glyph = font->glyph(static_cast<unsigned char>(text[i]));
        int left = pen + glyph.left;
        int top = baseline - glyph.top;
        for (int row = 0; row < glyph.rows; ++row) {
            int py = top + row;
            if (py < 0 || py >= height)
                continue;
            const uint8_t* line = glyph.coverage.data() + static_cast<ptrdiff_t>(row) * glyph.width;
            // Clips the row at both sides. An 8 pixel wide glyph at left -3 gives first 3 and end
            // 8, so 5 pixels are plotted from column 0.
            const int first = std::max(0, -left), end = std::min(glyph.width, width - left);
            if (first < end)
                plot(context, left + first, py, line + first, end - first);
        }
        // The pen moves on even when the glyph was clipped away, so text starting off the left
        // edge still lines up.
        pen += glyph.advance;
    }
}

} // namespace wb
