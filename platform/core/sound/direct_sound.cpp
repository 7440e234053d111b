// DirectSound as data: the device object, its primary buffer and static
// secondary buffers whose samples live here; the backend only mixes them.
// Fault names: "DirectSoundCreate", "SetCooperativeLevel",
// "CreateSoundBuffer", "IDirectSoundBuffer::Lock", "IDirectSoundBuffer::Play",
// "IDirectSoundBuffer::Restore".
#include <dsound.h>

#include "audio_backend.h"
#include "faults.h"
#include "sound_control.h"
#include "wave_format.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace wb {

struct SoundDevice;

// Serves as both kinds of buffer. A primary one uses only its play flag and has no samples and no
// voice; a secondary one owns the samples that the backend is pointed at. Either kind starts with
// the one reference its creator gets, and holds one reference to its device until it is deleted.
struct SoundBuffer final : IDirectSoundBuffer {
    SoundDevice* device = nullptr;
    ULONG refs = 1;
    bool primary = false;
    bool primaryPlaying = false;
    SampleFormat format{};
    // Bytes in one sample of all channels, 4 for 16-bit stereo. Starting at 1 keeps the remainder
    // in playableBytes defined before a format is set.
    DWORD frameBytes = 1;
    std::vector<uint8_t> samples;
    // Where the next Play starts, in bytes and on a frame boundary. Only SetCurrentPosition moves
    // it; it does not follow the sound as it plays.
    DWORD position = 0;
    bool lost = false;
    bool locked = false;
    // The first pointer Lock gave out, which Unlock must be handed back; null while nothing is
    // locked.
    uint8_t* lockedPart = nullptr;
    int voice = -1;

    // Silence is the middle of the sample range: 0x80 for unsigned 8-bit samples, 0 for signed
    // 16-bit ones.
    void fillWithSilence() { std::fill(samples.begin(), samples.end(), format.bitsPerSample == 8 ? 0x80 : 0); }
    // Only whole sample frames reach the device.
    size_t playableBytes() const { return samples.size() - samples.size() % frameBytes; }
};

struct SoundDevice final : IDirectSound {
    ULONG refs = 1;
    // Stays 0 until SetCooperativeLevel succeeds, and CreateSoundBuffer refuses to work while it
    // is 0.
    DWORD level = 0;
    // Not a counted reference: the primary buffer clears it in its own last Release.
    SoundBuffer* primary = nullptr;
};

namespace {

// Live secondary buffers, in voice order: a buffer's voice number is the
// lowest one free when it was made, so the backend's channels stay few.
std::vector<SoundBuffer*>& secondaryBuffers()
{
    static std::vector<SoundBuffer*> buffers;
    return buffers;
}

// Tries each number from 0 up against the live buffers: with voices 0, 1 and 3 in use it gives 2.
int freeVoice()
{
    auto& buffers = secondaryBuffers();
    for (int voice = 0;; ++voice) {
        bool taken = std::any_of(buffers.begin(), buffers.end(), [voice](SoundBuffer* b) { return b->voice == voice; });
        if (!taken)
            return voice;
    }
}

// The downcast is unchecked, so it holds only for objects that createPrimary or createSecondary
// made.
SoundBuffer* self(IDirectSoundBuffer* buffer)
{
    return static_cast<SoundBuffer*>(buffer);
}

SoundDevice* self(IDirectSound* device)
{
    return static_cast<SoundDevice*>(device);
}

constexpr DWORD secondaryFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

// A device has at most one primary buffer, so a second request gets the same object with one more
// reference. Only the first request takes a reference to the device, which the buffer's last
// Release gives back.
HRESULT createPrimary(SoundDevice* device, const DSBUFFERDESC& desc, LPDIRECTSOUNDBUFFER* out)
{
    if (desc.dwFlags != DSBCAPS_PRIMARYBUFFER || desc.dwBufferBytes != 0 || desc.lpwfxFormat)
        return DSERR_INVALIDPARAM;
    if (device->primary) {
        device->primary->AddRef();
    } else {
        device->primary = new SoundBuffer;
        device->primary->device = device;
        device->primary->primary = true;
        device->AddRef();
    }
    *out = device->primary;
    return DS_OK;
}

HRESULT createSecondary(SoundDevice* device, const DSBUFFERDESC& desc, LPDIRECTSOUNDBUFFER* out)
{
    // Masking out the accepted flags leaves the others; a single one left over refuses the buffer.
    if ((desc.dwFlags & ~secondaryFlags) != 0 || !desc.lpwfxFormat)
        return DSERR_INVALIDPARAM;
    if (!isPlayableWaveFormat(*desc.lpwfxFormat))
        return DSERR_BADFORMAT;
    if (desc.dwBufferBytes < smallestSoundBuffer || desc.dwBufferBytes > largestSoundBuffer)
        return DSERR_INVALIDPARAM;

    auto* buffer = new SoundBuffer;
    const WAVEFORMATEX& wfx = *desc.lpwfxFormat;
    buffer->device = device;
    buffer->format = SampleFormat{static_cast<int>(wfx.nSamplesPerSec), wfx.nChannels, wfx.wBitsPerSample};
    buffer->frameBytes = wfx.nBlockAlign;
    buffer->samples.resize(desc.dwBufferBytes);
    buffer->fillWithSilence();
    buffer->voice = freeVoice();
    // The buffer joins the list and takes its device reference only once the voice exists, so on
    // failure deleting it is all there is to undo.
    if (!audioBackend().createVoice(buffer->voice, buffer->format, buffer->samples.data(), buffer->playableBytes())) {
        delete buffer;
        return DSERR_OUTOFMEMORY;
    }
    secondaryBuffers().push_back(buffer);
    device->AddRef();
    *out = buffer;
    return DS_OK;
}

} // namespace

void loseSoundBuffers()
{
    // Buffers already lost are skipped, as their voices were stopped when they were lost. Position
    // and lock state stay as they are until Restore.
    for (SoundBuffer* buffer : secondaryBuffers()) {
        if (buffer->lost)
            continue;
        buffer->lost = true;
        audioBackend().stopVoice(buffer->voice);
    }
}

} // namespace wb

using wb::self;

// Offers the default device only: a GUID or an outer object is refused. On success the new object
// holds one use of the audio device, which its last Release gives back.
HRESULT DirectSoundCreate(LPCGUID guid, LPDIRECTSOUND* directSound, LPUNKNOWN outer)
{
    if (!directSound || guid || outer)
        return DSERR_INVALIDPARAM;
    *directSound = nullptr;
    if (wb::faultInjected("DirectSoundCreate"))
        return DSERR_ALLOCATED;
    if (!wb::acquireAudioDevice())
        return DSERR_NODRIVER;
    *directSound = new wb::SoundDevice;
    return DS_OK;
}

HRESULT IDirectSound::SetCooperativeLevel(HWND window, DWORD level)
{
    // The window is only checked for null and is not kept; the level must lie between DSSCL_NORMAL
    // and DSSCL_EXCLUSIVE.
    if (!window || level < DSSCL_NORMAL || level > DSSCL_EXCLUSIVE)
        return DSERR_INVALIDPARAM;
    if (wb::faultInjected("SetCooperativeLevel"))
        return DSERR_ALLOCATED;
    self(this)->level = level;
    return DS_OK;
}

HRESULT IDirectSound::CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* buffer, LPUNKNOWN outer)
{
    // Also the size from before guid3DAlgorithm, as the platform allows.
    if (!buffer || !desc || outer ||
        (desc->dwSize != sizeof(DSBUFFERDESC) && desc->dwSize != offsetof(DSBUFFERDESC, guid3DAlgorithm)))
        return DSERR_INVALIDPARAM;
    *buffer = nullptr;
    wb::SoundDevice* device = self(this);
    if (device->level == 0)
        return DSERR_PRIOLEVELNEEDED;
    if (wb::faultInjected("CreateSoundBuffer"))
        return DSERR_OUTOFMEMORY;
    if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER)
        return wb::createPrimary(device, *desc, buffer);
    return wb::createSecondary(device, *desc, buffer);
}

ULONG IDirectSound::AddRef()
{
    return ++self(this)->refs;
}

// The audio device is let go with the last reference. Since each buffer holds one too, that may
// happen inside a buffer's Release, after the game has released the device object itself.
ULONG IDirectSound::Release()
{
    wb::SoundDevice* device = self(this);
    if (--device->refs > 0)
        return device->refs;
    delete device;
    wb::releaseAudioDevice();
    return 0;
}

HRESULT IDirectSoundBuffer::Play(DWORD reserved, DWORD priority, DWORD flags)
{
    wb::SoundBuffer* buffer = self(this);
    if (reserved != 0 || priority != 0)
        return DSERR_INVALIDPARAM;
    if (buffer->primary) {
        // The primary buffer only ever runs looping: it keeps the device mixing.
        if (flags != DSBPLAY_LOOPING)
            return DSERR_INVALIDPARAM;
        buffer->primaryPlaying = true;
        return DS_OK;
    }
    // A secondary buffer plays once through: even the looping flag is refused.
    if (flags != 0)
        return DSERR_INVALIDPARAM;
    if (buffer->lost)
        return DSERR_BUFFERLOST;
    if (wb::faultInjected("IDirectSoundBuffer::Play"))
        return DSERR_GENERIC;
    // Starts at the stored position, which Stop does not change, so a Play after a Stop begins
    // there again and not where the sound broke off.
    wb::audioBackend().playVoice(buffer->voice, buffer->position);
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Stop()
{
    wb::SoundBuffer* buffer = self(this);
    if (buffer->primary)
        buffer->primaryPlaying = false;
    else
        wb::audioBackend().stopVoice(buffer->voice);
    return DS_OK;
}

HRESULT IDirectSoundBuffer::SetCurrentPosition(DWORD position)
{
    wb::SoundBuffer* buffer = self(this);
    if (buffer->primary)
        return DSERR_INVALIDCALL;
    if (position >= buffer->samples.size())
        return DSERR_INVALIDPARAM;
    if (buffer->lost)
        return DSERR_BUFFERLOST;
    // Rounded down to a whole frame, as a start in mid-frame would split a sample or swap the
    // channels: with 4-byte frames, 10 becomes 8.
    buffer->position = position - position % buffer->frameBytes;
    // Moving the cursor of a sounding buffer carries on from the new place.
    if (wb::audioBackend().voicePlaying(buffer->voice))
        wb::audioBackend().playVoice(buffer->voice, buffer->position);
    return DS_OK;
}

HRESULT IDirectSoundBuffer::GetStatus(LPDWORD status)
{
    if (!status)
        return DSERR_INVALIDPARAM;
    // The playing state of a secondary buffer is asked of the backend each time, because a sound
    // can end without a call to Stop. Lost is answered before playing.
    wb::SoundBuffer* buffer = self(this);
    if (buffer->primary)
        *status = buffer->primaryPlaying ? DSBSTATUS_PLAYING | DSBSTATUS_LOOPING : 0;
    else if (buffer->lost)
        *status = DSBSTATUS_BUFFERLOST;
    else
        *status = wb::audioBackend().voicePlaying(buffer->voice) ? DSBSTATUS_PLAYING : 0;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Lock(DWORD offset, DWORD bytes, LPVOID* audio1, LPDWORD bytes1, LPVOID* audio2,
                                 LPDWORD bytes2, DWORD flags)
{
    wb::SoundBuffer* buffer = self(this);
    if (buffer->primary)
        return DSERR_INVALIDCALL;
    if (!audio1 || !bytes1 || flags != 0 || (audio2 && !bytes2))
        return DSERR_INVALIDPARAM;
    DWORD size = static_cast<DWORD>(buffer->samples.size());
    // With bytes no larger than the buffer, a wrapped second part ends at or before offset, so the
    // two parts never overlap.
    if (offset >= size || bytes == 0 || bytes > size)
        return DSERR_INVALIDPARAM;
    if (buffer->locked)
        return DSERR_INVALIDCALL;
    if (buffer->lost)
        return DSERR_BUFFERLOST;
    if (wb::faultInjected("IDirectSoundBuffer::Lock"))
        return DSERR_INVALIDCALL;

    // Asked past the end, the lock wraps round to the buffer's start as a
    // second part; without room for a second part it stops at the end.
    DWORD first = std::min(bytes, size - offset);
    *audio1 = buffer->samples.data() + offset;
    *bytes1 = first;
    // In a 100-byte buffer, 30 bytes from offset 80 give a first part of 20 bytes at 80 and a
    // second of 10 bytes at 0. Without audio2 the caller learns from bytes1 that it got only 20.
    if (audio2) {
        *audio2 = bytes > first ? buffer->samples.data() : nullptr;
        *bytes2 = bytes - first;
    }
    // One lock at a time: the next Lock is refused until Unlock, or until Restore after a loss.
    buffer->locked = true;
    buffer->lockedPart = buffer->samples.data() + offset;
    return DS_OK;
}

// The byte counts are ignored: the backend is given all the playable samples again, whichever part
// was locked. A buffer lost while locked can still be unlocked.
HRESULT IDirectSoundBuffer::Unlock(LPVOID audio1, DWORD, LPVOID, DWORD)
{
    wb::SoundBuffer* buffer = self(this);
    if (buffer->primary || !buffer->locked)
        return DSERR_INVALIDCALL;
    if (audio1 != buffer->lockedPart)
        return DSERR_INVALIDPARAM;
    buffer->locked = false;
    buffer->lockedPart = nullptr;
    wb::audioBackend().updateVoice(buffer->voice, buffer->samples.data(), buffer->playableBytes());
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Restore()
{
    wb::SoundBuffer* buffer = self(this);
    if (buffer->primary || !buffer->lost)
        return DS_OK;
    if (wb::faultInjected("IDirectSoundBuffer::Restore"))
        return DSERR_BUFFERLOST;
    // The memory comes back, but what it held is gone until refilled.
    buffer->lost = false;
    // A lock from before the loss ends here, so an Unlock for it now answers DSERR_INVALIDCALL.
    buffer->locked = false;
    buffer->fillWithSilence();
    wb::audioBackend().updateVoice(buffer->voice, buffer->samples.data(), buffer->playableBytes());
    return DS_OK;
}

ULONG IDirectSoundBuffer::AddRef()
{
    return ++self(this)->refs;
}

ULONG IDirectSoundBuffer::Release()
{
    wb::SoundBuffer* buffer = self(this);
    if (--buffer->refs > 0)
        return buffer->refs;
    // Read before the buffer is deleted, as its device reference is given back afterwards.
    wb::SoundDevice* device = buffer->device;
    if (buffer->primary) {
        device->primary = nullptr;
    } else {
        wb::audioBackend().destroyVoice(buffer->voice);
        auto& buffers = wb::secondaryBuffers();
        // A secondary buffer stays listed from its creation until here, so the search finds it.
        // Erasing it also frees its voice number for freeVoice.
        buffers.erase(std::find(buffers.begin(), buffers.end(), buffer));
    }
    delete buffer;
    // Comes last because this may be the device's final reference, which can close the audio
    // device; the voice has to be destroyed before that.
    device->Release();
    return 0;
}
