// The GDI tests' surface with its device context, given back after each
// test, their font, and the bitmap files they load from the temporary
// folder.
#pragma once

#include "surfaces.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gfxtest {

class GdiTest : public Surfaces {
  protected:
    HDC dc = nullptr;
    LPDIRECTDRAWSURFACE target = nullptr;

    HDC surfaceDC(int width, int height, int bits = 32)
    {
        target = surface(width, height, bits);
        EXPECT_EQ(target->GetDC(&dc), DD_OK);
        return dc;
    }
    void TearDown() override
    {
        if (dc)
            target->ReleaseDC(dc);
        Surfaces::TearDown();
    }
    COLORREF at(int x, int y) { return GetPixel(dc, x, y); }
};

// A TrueType sans-serif font of that height and weight, asked for as the
// game asks for its own.
inline HFONT sansFont(int height, int weight)
{
    return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, nullptr);
}

inline std::string writeFile(const char* name, const std::vector<uint8_t>& bytes)
{
    std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace gfxtest
