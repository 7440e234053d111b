// Sound effects by slot: each screen names its "WAV" resources in
// soundNames, and each named slot gets one static buffer.
#include "media/sounds.h"

#include "state/globals.h"
#include "state/release.h"

#include <cstring>

const char* soundNames[soundSlotCount];
LPDIRECTSOUNDBUFFER soundBuffers[soundSlotCount];

namespace {

DWORD littleEndian32(const BYTE* p)
{
    // Assembled byte by byte, so p needs no alignment; the casts keep a top byte of 0x80 or more
    // out of signed arithmetic.
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

bool restartBuffer(LPDIRECTSOUNDBUFFER buffer)
{
    buffer->SetCurrentPosition(0);
    return buffer->Play(0, 0, 0) == DS_OK;
}

} // namespace

bool playSound(int slot)
{
    // The range check must come before soundBuffers is indexed below.
    if (!soundAvailable || !soundEffects || !directSound || slot < 0 || slot >= soundSlotCount)
        return false;
    LPDIRECTSOUNDBUFFER buffer = soundBuffers[slot];
    if (!buffer)
        return false;
    // Play on a buffer that is still sounding would just let it run on; rewinding first makes a
    // repeated effect start over.
    buffer->SetCurrentPosition(0);
    HRESULT result = buffer->Play(0, 0, 0);
    if (result != DSERR_BUFFERLOST)
        return result == DS_OK;
    // Another program had the device: get the memory back, refill it, replay.
    if (buffer->Restore() != DS_OK)
        return false;
    if (!reloadSoundBuffer(buffer, soundNames[slot], resourceModule))
        return false;
    return restartBuffer(buffer);
}

void loadScreenSounds()
{
    // Slots with no name keep the pointer they had, and named ones are overwritten without a
    // release, so releaseScreenSounds has to run before another screen's sounds are loaded.
    for (int slot = 0; slot < soundSlotCount; ++slot)
        if (soundNames[slot] && soundNames[slot][0])
            soundBuffers[slot] = loadSoundBuffer(directSound, soundNames[slot], resourceModule);
}

void releaseScreenSounds()
{
    for (LPDIRECTSOUNDBUFFER& buffer : soundBuffers)
        releaseObject(buffer);
}

LPDIRECTSOUNDBUFFER loadSoundBuffer(LPDIRECTSOUND ds, LPCSTR name, HMODULE module)
{
    WAVEFORMATEX* format;
    BYTE* data;
    DWORD size;
    if (!ds || !findWaveResource(module, name, &format, &data, &size))
        return nullptr;

    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    desc.dwBufferBytes = size;
    desc.lpwfxFormat = format;
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    if (ds->CreateSoundBuffer(&desc, &buffer, nullptr) != DS_OK)
        return nullptr;
    // A buffer that could not be filled is released here, so a non-null result holds its samples
    // and belongs to the caller.
    if (!fillSoundBuffer(buffer, data, size)) {
        buffer->Release();
        return nullptr;
    }
    return buffer;
}

bool reloadSoundBuffer(LPDIRECTSOUNDBUFFER buffer, LPCSTR name, HMODULE module)
{
    BYTE* data;
    DWORD size;
    // With no format asked for, parseWave is content with the "data" chunk alone. The name should
    // be the one the buffer was created from, since the buffer keeps its size and the samples must
    // fit it.
    if (!findWaveResource(module, name, nullptr, &data, &size))
        return false;
    if (buffer->Restore() != DS_OK)
        return false;
    return fillSoundBuffer(buffer, data, size);
}

// On success the outputs point into the module's own resource memory: nothing is copied or to be
// freed, and they hold only while the module stays loaded.
bool findWaveResource(HMODULE module, LPCSTR name, WAVEFORMATEX** format, BYTE** data, DWORD* size)
{
    HRSRC resource = FindResourceA(module, name, "WAV");
    if (!resource)
        return false;
    HGLOBAL loaded = LoadResource(module, resource);
    if (!loaded)
        return false;
    const void* image = LockResource(loaded);
    if (!image)
        return false;
    return parseWave(image, SizeofResource(module, resource), format, data, size);
}

bool parseWave(const void* image, DWORD imageSize, WAVEFORMATEX** format, BYTE** data, DWORD* size)
{
    if (format)
        *format = nullptr;
    if (data)
        *data = nullptr;
    if (size)
        *size = 0;
    const BYTE* bytes = static_cast<const BYTE*>(image);
    if (!bytes || imageSize < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;

    // The chunks end where the RIFF length says, but never past the resource.
    DWORD riffEnd = littleEndian32(bytes + 4);
    // Comparing with imageSize - 8, which the 12-byte check keeps from wrapping, avoids overflow
    // in riffEnd + 8. In a 100-byte resource a length of 60 ends the walk at 68, and 0xFFFFFFFF
    // ends it at 100.
    DWORD end = riffEnd > imageSize - 8 ? imageSize : riffEnd + 8;
    bool formatFound = false;
    bool dataFound = false;
    DWORD at = 12;
    while (at < end && end - at >= 8) {
        const BYTE* chunk = bytes + at;
        DWORD length = littleEndian32(chunk + 4);
        // The loop condition guarantees at least 8 bytes here, so this cannot go below zero.
        DWORD room = end - at - 8;
        if (length > room)
            return false;
        const BYTE* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (format && !formatFound) {
                // The buffer reads the format through wBitsPerSample, which a
                // 14-byte chunk leaves to the bytes after it: they too must lie
                // inside the resource.
                if (length < 14 || imageSize - (at + 8) < 16)
                    return false;
                *format = reinterpret_cast<WAVEFORMATEX*>(const_cast<BYTE*>(body));
                formatFound = true;
                // The chunks may come in either order: whichever wanted one is found last returns.
                if (dataFound || (!data && !size))
                    return true;
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if ((data || size) && !dataFound) {
                if (data)
                    *data = const_cast<BYTE*>(body);
                if (size)
                    *size = length;
                dataFound = true;
                if (formatFound || !format)
                    return true;
            }
        }
        // Chunks are padded to an even length: 5 bytes of body take 8 + 5 + 1 = 14. A last chunk
        // whose pad byte is cut off ends the walk instead of stepping past the end.
        DWORD step = 8 + length + (length & 1);
        if (step > end - at)
            break;
        at += step;
    }
    // A wanted chunk was missing, yet the other's output may already be set, so callers must go by
    // the result.
    return false;
}

bool fillSoundBuffer(LPDIRECTSOUNDBUFFER buffer, const BYTE* data, DWORD size)
{
    if (!buffer || !data || size == 0)
        return false;
    void* part1;
    DWORD bytes1;
    void* part2;
    DWORD bytes2;
    if (buffer->Lock(0, size, &part1, &bytes1, &part2, &bytes2, 0) < 0)
        return false;
    std::memcpy(part1, data, bytes1);
    // Lock hands out a second part only when the range wraps round the buffer's end; it then
    // continues where the first part stopped.
    if (part2)
        std::memcpy(part2, data + bytes1, bytes2);
    buffer->Unlock(part1, bytes1, part2, bytes2);
    return true;
}
