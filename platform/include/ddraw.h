// DirectDraw: the display, surfaces, palettes and clippers. The interfaces
// are plain classes whose objects the layer makes; the game only holds
// pointers to them and calls their methods.
#pragma once

#include "wingdi.h"
#include "wintypes.h"

// Declares the DirectDraw calls, flags and records through which a game picks a display mode,
// makes surfaces and moves pixels between them. Work starts at DirectDrawCreate, whose object sets
// the cooperative level and mode and then creates surfaces, palettes and clippers. Callers
// describe a surface in a DDSURFACEDESC, and the same record brings back the memory address and
// pitch from Lock. Results are HRESULTs, so failures are negative and share one numbering scheme.
// The interfaces have no virtual methods and protected destructors, so callers end their use of an
// object through Release.
#define DD_OK S_OK
#define DDERR_GENERIC E_FAIL
#define DDERR_INVALIDPARAMS E_INVALIDARG
#define DDERR_OUTOFMEMORY E_OUTOFMEMORY
#define DDERR_UNSUPPORTED E_NOTIMPL
// Sets the failure bit, puts facility 0x876 in the upper half and the code in the lower: code 150
// gives 0x88760096. The arithmetic is unsigned because shifting 1 into the sign bit of a signed
// int is a trap; the cast then makes the result negative.
#define MAKE_DDHRESULT(code) ((HRESULT)((1u << 31) | (0x876u << 16) | (code)))
#define DDERR_ALREADYINITIALIZED MAKE_DDHRESULT(5)
#define DDERR_INVALIDRECT MAKE_DDHRESULT(150)
#define DDERR_INVALIDMODE MAKE_DDHRESULT(120)
#define DDERR_INVALIDOBJECT MAKE_DDHRESULT(130)
#define DDERR_INVALIDPIXELFORMAT MAKE_DDHRESULT(145)
#define DDERR_NOCLIPLIST MAKE_DDHRESULT(205)
#define DDERR_NOEXCLUSIVEMODE MAKE_DDHRESULT(225)
#define DDERR_NOCOOPERATIVELEVELSET MAKE_DDHRESULT(212)
#define DDERR_NOTFLIPPABLE MAKE_DDHRESULT(582)
#define DDERR_NOPALETTEATTACHED MAKE_DDHRESULT(572)
#define DDERR_NOTFOUND MAKE_DDHRESULT(255)
#define DDERR_SURFACEBUSY MAKE_DDHRESULT(430)
#define DDERR_SURFACELOST MAKE_DDHRESULT(450)
#define DDERR_WASSTILLDRAWING MAKE_DDHRESULT(540)
#define DDERR_NOTLOCKED MAKE_DDHRESULT(584)
#define DDERR_CANTCREATEDC MAKE_DDHRESULT(585)
#define DDERR_NODC MAKE_DDHRESULT(586)
#define DDERR_DCALREADYCREATED MAKE_DDHRESULT(620)
#define DDERR_EXCLUSIVEMODEALREADYSET MAKE_DDHRESULT(581)
#define DDERR_PRIMARYSURFACEALREADYEXISTS MAKE_DDHRESULT(564)
#define DDERR_NOCOLORKEY MAKE_DDHRESULT(215)

// Cooperative levels.
#define DDSCL_FULLSCREEN 0x00000001u
#define DDSCL_NORMAL 0x00000008u
#define DDSCL_EXCLUSIVE 0x00000010u

// Surface description flags and capabilities.
#define DDSD_CAPS 0x00000001u
// Each DDSD bit tells which DDSURFACEDESC fields carry a value, so a field filled in without its
// bit does not count as given.
#define DDSD_HEIGHT 0x00000002u
#define DDSD_WIDTH 0x00000004u
#define DDSD_PITCH 0x00000008u
#define DDSD_BACKBUFFERCOUNT 0x00000020u
#define DDSD_CKSRCBLT 0x00010000u
#define DDSD_PIXELFORMAT 0x00001000u
#define DDSD_LPSURFACE 0x00000800u

// One dwCaps word both requests a kind of surface and picks one from a chain: a flipping primary
// combines PRIMARYSURFACE, FLIP and COMPLEX, and GetAttachedSurface is then asked for BACKBUFFER.
#define DDSCAPS_BACKBUFFER 0x00000004u
#define DDSCAPS_COMPLEX 0x00000008u
#define DDSCAPS_FLIP 0x00000010u
#define DDSCAPS_FRONTBUFFER 0x00000020u
#define DDSCAPS_OFFSCREENPLAIN 0x00000040u
#define DDSCAPS_PALETTE 0x00000100u
#define DDSCAPS_PRIMARYSURFACE 0x00000200u
#define DDSCAPS_SYSTEMMEMORY 0x00000800u
#define DDSCAPS_VIDEOMEMORY 0x00004000u

#define DDPF_PALETTEINDEXED8 0x00000020u
#define DDPF_RGB 0x00000040u

// Blits.
#define DDBLT_COLORFILL 0x00000400u
#define DDBLT_DDFX 0x00000800u
#define DDBLT_KEYSRC 0x00008000u
// The WAIT flags ask a call to keep trying rather than return DDERR_WASSTILLDRAWING. Each call has
// its own bit for it, and the families must not be mixed: 1 means wait to Flip and Lock, but
// source colour key to BltFast.
#define DDBLT_WAIT 0x01000000u
#define DDBLTFX_MIRRORLEFTRIGHT 0x00000002u
// Zero, so it cannot be tested with &; it is simply the absence of DDBLTFAST_SRCCOLORKEY.
#define DDBLTFAST_NOCOLORKEY 0x00000000u
#define DDBLTFAST_SRCCOLORKEY 0x00000001u
#define DDBLTFAST_WAIT 0x00000010u
#define DDFLIP_WAIT 0x00000001u
#define DDLOCK_WAIT 0x00000001u
#define DDCKEY_SRCBLT 0x00000008u
#define DDPCAPS_8BIT 0x00000004u
// Lets a program define all 256 entries, including the first and last, which otherwise stay with
// the system.
#define DDPCAPS_ALLOW256 0x00000040u

// An inclusive range of raw pixel values in the surface's own format, not COLORREFs. A single
// transparent colour has the same value in both fields.
typedef struct _DDCOLORKEY {
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
} DDCOLORKEY, *LPDDCOLORKEY;

typedef struct _DDSCAPS {
    DWORD dwCaps;
} DDSCAPS, *LPDDSCAPS;

typedef struct _DDPIXELFORMAT {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwFourCC;
    // The bit count alone does not settle the layout: 5-5-5 and 5-6-5 pixels are both 16 bits, and
    // only the masks tell them apart.
    DWORD dwRGBBitCount;
    DWORD dwRBitMask;
    DWORD dwGBitMask;
    DWORD dwBBitMask;
    DWORD dwRGBAlphaBitMask;
} DDPIXELFORMAT, *LPDDPIXELFORMAT;

// The platform's whole layout, fields the layer never reads included: a
// caller's dwSize is sizeof of this, and the layer refuses any other.
typedef struct _DDSURFACEDESC {
    // Must be set before the record is passed. The pointer field makes the size depend on the
    // build: with 4-byte DWORD and LONG it is 108 bytes with 32-bit pointers and 120 with 64-bit
    // ones, padding included, so use sizeof and not a number.
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    union {
        // Bytes from one row to the next, so row y starts at lpSurface + y * lPitch. It may exceed
        // the visible row: 640 pixels at 16 bits fill 1280 bytes, but the pitch can be larger.
        LONG lPitch;
        DWORD dwLinearSize;
    };
    DWORD dwBackBufferCount;
    union {
        DWORD dwMipMapCount;
        DWORD dwZBufferBitDepth;
        DWORD dwRefreshRate;
    };
    DWORD dwAlphaBitDepth;
    DWORD dwReserved;
    LPVOID lpSurface;
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
} DDSURFACEDESC, *LPDDSURFACEDESC;

struct IDirectDrawSurface;
struct IDirectDrawPalette;
struct IDirectDrawClipper;
typedef IDirectDrawSurface* LPDIRECTDRAWSURFACE;
typedef IDirectDrawPalette* LPDIRECTDRAWPALETTE;
typedef IDirectDrawClipper* LPDIRECTDRAWCLIPPER;

// The platform's whole layout too; the layer reads dwDDFX, dwFillColor and
// ddckSrcColorkey.
typedef struct _DDBLTFX {
    DWORD dwSize;
    DWORD dwDDFX;
    DWORD dwROP;
    DWORD dwDDROP;
    DWORD dwRotationAngle;
    DWORD dwZBufferOpCode;
    DWORD dwZBufferLow;
    DWORD dwZBufferHigh;
    DWORD dwZBufferBaseDest;
    DWORD dwZDestConstBitDepth;
    union {
        DWORD dwZDestConst;
        LPDIRECTDRAWSURFACE lpDDSZBufferDest;
    };
    DWORD dwZSrcConstBitDepth;
    union {
        DWORD dwZSrcConst;
        LPDIRECTDRAWSURFACE lpDDSZBufferSrc;
    };
    DWORD dwAlphaEdgeBlendBitDepth;
    DWORD dwAlphaEdgeBlend;
    DWORD dwReserved;
    DWORD dwAlphaDestConstBitDepth;
    union {
        DWORD dwAlphaDestConst;
        LPDIRECTDRAWSURFACE lpDDSAlphaDest;
    };
    DWORD dwAlphaSrcConstBitDepth;
    union {
        DWORD dwAlphaSrcConst;
        LPDIRECTDRAWSURFACE lpDDSAlphaSrc;
    };
    union {
        // Used with DDBLT_COLORFILL, as a raw pixel value in the destination's format. It shares
        // storage with a surface pointer, so only one member of the union holds a meaningful value
        // at a time.
        DWORD dwFillColor;
        DWORD dwFillDepth;
        DWORD dwFillPixel;
        LPDIRECTDRAWSURFACE lpDDSPattern;
    };
    DDCOLORKEY ddckDestColorkey;
    DDCOLORKEY ddckSrcColorkey;
} DDBLTFX, *LPDDBLTFX;

struct IDirectDraw {
    // Comes first: both the display mode and exclusive access depend on the level set here.
    HRESULT SetCooperativeLevel(HWND window, DWORD flags);
    // Only 640x480 at 16 or 8 bits per pixel, and only with exclusive access.
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel);
    HRESULT RestoreDisplayMode();
    HRESULT CreateSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface, IUnknown* outer);
    HRESULT CreatePalette(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette, IUnknown* outer);
    HRESULT CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer);
    ULONG AddRef();
    ULONG Release();

  protected:
    // Protected, so a caller can neither make nor delete one directly. As the destructor is not
    // virtual, the implementation has to destroy the object through its derived type.
    IDirectDraw() = default;
    ~IDirectDraw() = default;
};
typedef IDirectDraw* LPDIRECTDRAW;

struct IDirectDrawSurface {
    // Rectangles have exclusive right and bottom edges; null means the whole
    // surface. A wholly clipped or empty rectangle fails without drawing.
    HRESULT Blt(LPRECT destRect, LPDIRECTDRAWSURFACE source, LPRECT sourceRect, DWORD flags, LPDDBLTFX fx);
    // Takes a position instead of a destination rectangle, so it cannot stretch. Its flags are the
    // DDBLTFAST ones.
    HRESULT BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE source, LPRECT sourceRect, DWORD trans);
    HRESULT Flip(LPDIRECTDRAWSURFACE override, DWORD flags);
    HRESULT GetAttachedSurface(LPDDSCAPS caps, LPDIRECTDRAWSURFACE* attached);
    // Fills desc with the address and pitch, which hold only until Unlock. Pair the two before
    // blitting or flipping the surface.
    HRESULT Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE event);
    HRESULT Unlock(LPVOID surfaceData);
    HRESULT GetSurfaceDesc(LPDDSURFACEDESC desc);
    HRESULT SetColorKey(DWORD flags, LPDDCOLORKEY key);
    HRESULT GetColorKey(DWORD flags, LPDDCOLORKEY key);
    // Gives a lost surface its memory back but not its picture, so the caller must draw the
    // contents again.
    HRESULT Restore();
    HRESULT IsLost();
    // Every successful call needs a ReleaseDC with the same context before other drawing on the
    // surface.
    HRESULT GetDC(HDC* dc);
    HRESULT ReleaseDC(HDC dc);
    HRESULT SetPalette(LPDIRECTDRAWPALETTE palette);
    HRESULT SetClipper(LPDIRECTDRAWCLIPPER clipper);
    ULONG AddRef();
    ULONG Release();

  protected:
    IDirectDrawSurface() = default;
    ~IDirectDrawSurface() = default;
};

struct IDirectDrawPalette {
    // base and count select a run within the palette, and entries points to the first of the run,
    // not to entry 0: base 10 with count 246 reaches the end of a 256-colour palette.
    HRESULT GetEntries(DWORD flags, DWORD base, DWORD count, LPPALETTEENTRY entries);
    HRESULT SetEntries(DWORD flags, DWORD base, DWORD count, LPPALETTEENTRY entries);
    ULONG AddRef();
    ULONG Release();

  protected:
    IDirectDrawPalette() = default;
    ~IDirectDrawPalette() = default;
};

struct IDirectDrawClipper {
    // Ties the clipper to a window; it affects drawing once a surface is given it through
    // SetClipper.
    HRESULT SetHWnd(DWORD flags, HWND window);
    HRESULT GetHWnd(HWND* window);
    ULONG AddRef();
    ULONG Release();

  protected:
    IDirectDrawClipper() = default;
    ~IDirectDrawClipper() = default;
};

// A null GUID is the default driver.
HRESULT DirectDrawCreate(GUID* guid, LPDIRECTDRAW* directDraw, IUnknown* outer);
