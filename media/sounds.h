// Sound effects by slot, from the showing screen's "WAV" resources.
#pragma once

#include "media/sound_slots.h"

#include <dsound.h>
#include <windows.h>

extern const char* soundNames[soundSlotCount];
extern LPDIRECTSOUNDBUFFER soundBuffers[soundSlotCount];

bool playSound(int slot);
void loadScreenSounds();
LPDIRECTSOUNDBUFFER loadSoundBuffer(LPDIRECTSOUND ds, LPCSTR name, HMODULE module);
bool reloadSoundBuffer(LPDIRECTSOUNDBUFFER buffer, LPCSTR name, HMODULE module);
// Each output may be null.
bool findWaveResource(HMODULE module, LPCSTR name, WAVEFORMATEX** format, BYTE** data, DWORD* size);
// `imageSize` bounds the walk: nothing past it is read.
bool parseWave(const void* image, DWORD imageSize, WAVEFORMATEX** format, BYTE** data, DWORD* size);
bool fillSoundBuffer(LPDIRECTSOUNDBUFFER buffer, const BYTE* data, DWORD size);
void releaseScreenSounds();
