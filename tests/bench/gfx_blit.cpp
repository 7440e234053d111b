// The blits a frame is made of: sprites from the pool into the back buffer,
// the background fill, and the shrinking copies of the Medium and Small sizes.
#include <ddraw.h>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

DDPIXELFORMAT formatOf(int bits)
{
    DDPIXELFORMAT format{};
    format.dwSize = sizeof(format);
    format.dwFlags = DDPF_RGB;
    format.dwRGBBitCount = static_cast<DWORD>(bits);
    if (bits == 16) {
        format.dwRBitMask = 0xF800;
        format.dwGBitMask = 0x07E0;
        format.dwBBitMask = 0x001F;
    } else {
        format.dwRBitMask = 0xFF0000;
        format.dwGBitMask = 0x00FF00;
        format.dwBBitMask = 0x0000FF;
    }
    return format;
}

struct Display {
    LPDIRECTDRAW directDraw = nullptr;
    Display()
    {
        DirectDrawCreate(nullptr, &directDraw, nullptr);
        directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
    }
    ~Display() { directDraw->Release(); }
    LPDIRECTDRAWSURFACE surface(int width, int height, int bits)
    {
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        desc.dwWidth = static_cast<DWORD>(width);
        desc.dwHeight = static_cast<DWORD>(height);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        desc.ddpfPixelFormat = formatOf(bits);
        LPDIRECTDRAWSURFACE made = nullptr;
        directDraw->CreateSurface(&desc, &made, nullptr);
        return made;
    }
};

// Paints a picture keyed on pure blue: `opaque(x, y)` tells where it shows.
template <typename Opaque>
void paintKeyed(LPDIRECTDRAWSURFACE surface, int bits, uint32_t shade, Opaque opaque)
{
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    uint32_t blue = bits == 16 ? 0x001F : 0x0000FF;
    for (int y = 0; y < static_cast<int>(desc.dwHeight); ++y)
        for (int x = 0; x < static_cast<int>(desc.dwWidth); ++x) {
            uint32_t pixel = opaque(x, y) ? shade + ((x * 7 + y * 3) & 0x7FF) : blue;
            auto* row = static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch;
            if (bits == 16)
                reinterpret_cast<uint16_t*>(row)[x] = static_cast<uint16_t>(pixel);
            else
                reinterpret_cast<uint32_t*>(row)[x] = pixel;
        }
    surface->Unlock(nullptr);
    DDCOLORKEY key = {blue, blue};
    surface->SetColorKey(DDCKEY_SRCBLT, &key);
}

// A pool picture with a sheep-sized frame: a transparent border round an
// opaque body, as the pool's frames are drawn.
void paintPool(LPDIRECTDRAWSURFACE pool, int bits)
{
    paintKeyed(pool, bits, 0x800, [](int x, int y) { return (x - 54) * (x - 54) / 2 + (y - 37) * (y - 37) < 900; });
}

// A keyed picture blitted into a back buffer, over and over.
void keyedBlit(benchmark::State& state, SIZE size, void (*paint)(LPDIRECTDRAWSURFACE, int), LPRECT from, RECT to,
               DWORD effects)
{
    int bits = static_cast<int>(state.range(0));
    Display display;
    LPDIRECTDRAWSURFACE picture = display.surface(size.cx, size.cy, bits);
    LPDIRECTDRAWSURFACE back = display.surface(640, 480, bits);
    paint(picture, bits);
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwDDFX = effects;
    for (auto _ : state)
        benchmark::DoNotOptimize(back->Blt(&to, picture, from, DDBLT_DDFX | DDBLT_KEYSRC, &fx));
    back->Release();
    picture->Release();
}

void spriteBlit(benchmark::State& state, bool mirrored)
{
    RECT from = {0, 0, 108, 74};
    keyedBlit(state, SIZE{108, 74}, paintPool, &from, RECT{266, 203, 374, 277}, mirrored ? DDBLTFX_MIRRORLEFTRIGHT : 0);
}

void BM_KeyedSprite(benchmark::State& state)
{
    spriteBlit(state, false);
}
BENCHMARK(BM_KeyedSprite)->Arg(32)->Arg(16);

void BM_KeyedSpriteMirrored(benchmark::State& state)
{
    spriteBlit(state, true);
}
BENCHMARK(BM_KeyedSpriteMirrored)->Arg(32)->Arg(16);

// A near-scenery picture, 640 by 410 and mostly transparent: a tree crown
// at the top right, bushes along the bottom and a fence of posts and rails.
void paintScenery(LPDIRECTDRAWSURFACE scenery, int bits)
{
    paintKeyed(scenery, bits, 0x2000, [](int x, int y) {
        bool crown = (x - 560) * (x - 560) + (y - 60) * (y - 60) < 90 * 90;
        bool bush = y > 340 && (x / 50) % 3 != 1 && (x % 50 - 25) * (x % 50 - 25) + (y - 410) * (y - 410) < 70 * 70;
        bool fence = y > 250 && y < 340 && (x % 40 < 6 || (y % 30 > 10 && y % 30 < 16));
        return crown || bush || fence;
    });
}

void BM_KeyedScenery(benchmark::State& state)
{
    keyedBlit(state, SIZE{640, 410}, paintScenery, nullptr, RECT{0, 70, 640, 480}, 0);
}
BENCHMARK(BM_KeyedScenery)->Arg(32)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_FillBackBuffer(benchmark::State& state)
{
    Display display;
    LPDIRECTDRAWSURFACE back = display.surface(640, 480, static_cast<int>(state.range(0)));
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = 0x4080C0;
    for (auto _ : state)
        benchmark::DoNotOptimize(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx));
    back->Release();
}
BENCHMARK(BM_FillBackBuffer)->Arg(32)->Arg(16);

// The whole back buffer copied, or shrunk with area averaging.
void BM_CopyBackBuffer(benchmark::State& state)
{
    int bits = static_cast<int>(state.range(0));
    int width = static_cast<int>(state.range(1));
    Display display;
    LPDIRECTDRAWSURFACE back = display.surface(640, 480, bits);
    LPDIRECTDRAWSURFACE shown = display.surface(width, width * 3 / 4, bits);
    for (auto _ : state)
        benchmark::DoNotOptimize(shown->Blt(nullptr, back, nullptr, 0, nullptr));
    shown->Release();
    back->Release();
}
BENCHMARK(BM_CopyBackBuffer)->ArgsProduct({{32, 16}, {640, 480, 320}});

} // namespace
