// DirectSound: the sound device and static sound buffers.
#pragma once

#include "wintypes.h"

// Declares the DirectSound calls and records for playing PCM sounds from buffers.
// DirectSoundCreate gives the device, which takes a cooperative level and then makes buffers from
// a DSBUFFERDESC and its WAVEFORMATEX. A sound's bytes go in between Lock and Unlock, after which
// Play, Stop and SetCurrentPosition control it.
#define DS_OK S_OK
#define MAKE_DSHRESULT(code) ((HRESULT)((1u << 31) | (0x878u << 16) | (code)))
#define DSERR_ALLOCATED MAKE_DSHRESULT(10)
#define DSERR_CONTROLUNAVAIL MAKE_DSHRESULT(30)
#define DSERR_INVALIDPARAM E_INVALIDARG
#define DSERR_INVALIDCALL MAKE_DSHRESULT(50)
#define DSERR_GENERIC E_FAIL
#define DSERR_PRIOLEVELNEEDED MAKE_DSHRESULT(70)
#define DSERR_OUTOFMEMORY E_OUTOFMEMORY
#define DSERR_BADFORMAT MAKE_DSHRESULT(100)
#define DSERR_UNSUPPORTED E_NOTIMPL
#define DSERR_NODRIVER MAKE_DSHRESULT(120)
#define DSERR_BUFFERLOST MAKE_DSHRESULT(150)

#define DSSCL_NORMAL 0x00000001u
#define DSSCL_PRIORITY 0x00000002u
// The levels are plain values, not bits: 3 equals 1 | 2, so compare with == and never with &.
#define DSSCL_EXCLUSIVE 0x00000003u

#define DSBCAPS_PRIMARYBUFFER 0x00000001u
#define DSBCAPS_STATIC 0x00000002u
#define DSBCAPS_CTRLFREQUENCY 0x00000020u
#define DSBCAPS_CTRLPAN 0x00000040u
#define DSBCAPS_CTRLVOLUME 0x00000080u

#define DSBPLAY_LOOPING 0x00000001u

#define WAVE_FORMAT_PCM 1

#pragma pack(push, 1)
// Packed to 18 bytes, the platform's size; natural alignment would pad it to 20.
typedef struct tWAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    // Bytes in one sample across all channels, channels * bits / 8: 16-bit stereo gives 4, and at
    // 22050 samples a second nAvgBytesPerSec is 88200.
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
} WAVEFORMATEX, *LPWAVEFORMATEX;
#pragma pack(pop)

typedef struct _DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    LPWAVEFORMATEX lpwfxFormat;
    GUID guid3DAlgorithm;
} DSBUFFERDESC, *LPDSBUFFERDESC;
typedef const DSBUFFERDESC* LPCDSBUFFERDESC;

struct IDirectSoundBuffer;
typedef IDirectSoundBuffer* LPDIRECTSOUNDBUFFER;

struct IDirectSound {
    HRESULT SetCooperativeLevel(HWND window, DWORD level);
    // PCM at 8 or 16 bits, mono or stereo; a primary buffer has no size or format.
    HRESULT CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* buffer, LPUNKNOWN outer);
    ULONG AddRef();
    ULONG Release();

  protected:
    IDirectSound() = default;
    ~IDirectSound() = default;
};
typedef IDirectSound* LPDIRECTSOUND;

struct IDirectSoundBuffer {
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags);
    HRESULT Stop();
    HRESULT SetCurrentPosition(DWORD position);
    HRESULT GetStatus(LPDWORD status);
    // The buffer is circular, so a range past its end comes back in two parts: 300 bytes at offset
    // 900 of a 1000-byte buffer give 100 in audio1 and 200 in audio2. Write both, then pass both
    // to Unlock.
    HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* audio1, LPDWORD bytes1, LPVOID* audio2, LPDWORD bytes2,
                 DWORD flags);
    HRESULT Unlock(LPVOID audio1, DWORD bytes1, LPVOID audio2, DWORD bytes2);
    HRESULT Restore();
    ULONG AddRef();
    ULONG Release();

  protected:
    IDirectSoundBuffer() = default;
    ~IDirectSoundBuffer() = default;
};

// These bits combine, so test with &: a looping sound that is playing reports 5.
#define DSBSTATUS_PLAYING 0x00000001u
#define DSBSTATUS_BUFFERLOST 0x00000002u
#define DSBSTATUS_LOOPING 0x00000004u

// Fails with DSERR_NODRIVER when no audio device can be opened.
HRESULT DirectSoundCreate(LPCGUID guid, LPDIRECTSOUND* directSound, LPUNKNOWN outer);
