// The layer's DirectSound over the headless device: what the game may ask,
// what it is refused, and what reaches the device.
#include <dsound.h>

#include "faults.h"
#include "sound/sound_control.h"
#include "sound/sound_fixture.h"
#include "sound/wave_image.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace {

using soundtest::pcm;
using soundtest::SoundTest;

// Describes a static buffer with frequency, pan and volume control. The description only points at
// the format, so the caller must keep that alive until CreateSoundBuffer has returned.
DSBUFFERDESC secondary(WAVEFORMATEX* format, DWORD bytes)
{
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    desc.dwBufferBytes = bytes;
    desc.lpwfxFormat = format;
    return desc;
}

class DirectSoundTest : public SoundTest {
  protected:
    // The base set-up runs first, then the object is made and given its cooperative level, without
    // which CreateSoundBuffer answers DSERR_PRIOLEVELNEEDED.
    void SetUp() override
    {
        SoundTest::SetUp();
        ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
        ASSERT_EQ(ds->SetCooperativeLevel(window, DSSCL_EXCLUSIVE), DS_OK);
    }
    void TearDown() override
    {
        // Null when a test has already released the object itself.
        if (ds)
            ds->Release();
        // Keeps a fault armed by one test from reaching the next.
        wb::clearFaults();
        SoundTest::TearDown();
    }

    // Takes the format by value so that its address can go into the description. A failure is
    // recorded and the null pointer returned; otherwise the caller owns the buffer and must
    // release it.
    LPDIRECTSOUNDBUFFER make(WAVEFORMATEX wfx, DWORD bytes)
    {
        DSBUFFERDESC desc = secondary(&wfx, bytes);
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
        return buffer;
    }

    LPDIRECTSOUND ds = nullptr;
};

TEST_F(DirectSoundTest, DeviceOpensWithTheObjectAndClosesAfterItsLastBuffer)
{
    LPDIRECTSOUNDBUFFER buffer = make(pcm(1, 22050, 16), 64);
    ds->Release();
    // Stops TearDown from releasing the object a second time.
    ds = nullptr;
    EXPECT_TRUE(headless::audioDeviceOpen()) << "a live buffer keeps the device";
    buffer->Release();
    EXPECT_FALSE(headless::audioDeviceOpen());
    auto log = headless::soundLog();
    EXPECT_EQ(log.front(), "open device");
    EXPECT_EQ(log.back(), "close device");
}

TEST(DirectSoundCreate, FailsWithoutADeviceOrWhenMadeTo)
{
    headless::install();
    // Starts as a non-null value, so the checks below prove that a failed create writes null.
    LPDIRECTSOUND ds = reinterpret_cast<LPDIRECTSOUND>(1);
    headless::setAudioDeviceMissing(true);
    EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DSERR_NODRIVER);
    EXPECT_EQ(ds, nullptr);
    headless::setAudioDeviceMissing(false);

    // The fault is spent on one call: the create right after it fails and the next one succeeds.
    wb::injectFault("DirectSoundCreate", 0, 1);
    // Failure codes are negative HRESULTs; which one comes back is left open.
    EXPECT_LT(DirectSoundCreate(nullptr, &ds, nullptr), 0);
    EXPECT_EQ(ds, nullptr);
    EXPECT_FALSE(headless::audioDeviceOpen());
    EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
    ds->Release();
    wb::clearFaults();
}

TEST_F(DirectSoundTest, PrimaryBufferHasNoSizeOrFormatAndLoops)
{
    WAVEFORMATEX wfx = pcm(2, 44100, 16);
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    LPDIRECTSOUNDBUFFER primary = nullptr;
    // Size and format are tried one at a time, so each is shown to be refused by itself.
    desc.dwBufferBytes = 4096;
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &primary, nullptr), DSERR_INVALIDPARAM);
    desc.dwBufferBytes = 0;
    desc.lpwfxFormat = &wfx;
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &primary, nullptr), DSERR_INVALIDPARAM);
    desc.lpwfxFormat = nullptr;
    ASSERT_EQ(ds->CreateSoundBuffer(&desc, &primary, nullptr), DS_OK);

    // The primary buffer refuses to play unless looping is asked for, the reverse of the static
    // buffers.
    EXPECT_EQ(primary->Play(0, 0, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(primary->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    DWORD status = 0;
    EXPECT_EQ(primary->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    EXPECT_EQ(primary->Stop(), DS_OK);
    EXPECT_EQ(primary->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, 0u);
    // Release returns the references left, so 0 means this was the last.
    EXPECT_EQ(primary->Release(), 0u);
}

TEST_F(DirectSoundTest, TheDescriptionMustHaveTheRecordsSizeOrTheOneBeforeItsAlgorithm)
{
    WAVEFORMATEX wfx = pcm(1, 22050, 16);
    DSBUFFERDESC desc = secondary(&wfx, 64);
    // The offset of guid3DAlgorithm equals the size of the older record, which ends just before
    // that field.
    const DWORD older = offsetof(DSBUFFERDESC, guid3DAlgorithm);
    for (const DWORD size : {DWORD{sizeof desc}, older}) {
        desc.dwSize = size;
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        ASSERT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK) << size;
        buffer->Release();
    }
    // 0, the 32-bit platform's two sizes, one over.
    for (const DWORD size : {0u, 20u, 36u, DWORD{sizeof desc} + 4}) {
        desc.dwSize = size;
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_INVALIDPARAM) << size;
        EXPECT_EQ(buffer, nullptr);
    }
}

// A plain TEST, because the DirectSoundTest fixture would already have set the cooperative level.
TEST(DirectSoundBuffers, NeedACooperativeLevelFirst)
{
    headless::install();
    LPDIRECTSOUND ds = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
    WAVEFORMATEX wfx = pcm(1, 22050, 8);
    DSBUFFERDESC desc = secondary(&wfx, 100);
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_PRIOLEVELNEEDED);
    EXPECT_EQ(buffer, nullptr);
    ds->Release();
}

TEST_F(DirectSoundTest, FormatsTable)
{
    struct FormatCase {
        WAVEFORMATEX wfx;
        HRESULT expected;
    };
    WAVEFORMATEX floatFormat = pcm(2, 44100, 16);
    // Only the tag differs from an accepted 16-bit stereo format.
    floatFormat.wFormatTag = 3;
    WAVEFORMATEX badBlock = pcm(2, 22050, 16);
    // Two channels of 16 bits need a block of 2 * 16 / 8 = 4 bytes, so 2 contradicts the other
    // fields.
    badBlock.nBlockAlign = 2;
    WAVEFORMATEX badRate = pcm(1, 22050, 8);
    // One byte a sample at 22050 Hz makes 22050 bytes a second; this claims half of that.
    badRate.nAvgBytesPerSec = 11025;
    const FormatCase cases[] = {
        {pcm(1, 11025, 8), DS_OK},
        {pcm(2, 11025, 8), DS_OK},
        {pcm(1, 22050, 16), DS_OK},
        {pcm(2, 44100, 16), DS_OK},
        {pcm(1, 48000, 16), DS_OK},
        {pcm(2, 8000, 8), DS_OK},
        {pcm(3, 22050, 16), DSERR_BADFORMAT},
        {pcm(1, 22050, 24), DSERR_BADFORMAT},
        {pcm(1, 4000, 8), DSERR_BADFORMAT},
        {pcm(1, 96000, 16), DSERR_BADFORMAT},
        {floatFormat, DSERR_BADFORMAT},
        {badBlock, DSERR_BADFORMAT},
        {badRate, DSERR_BADFORMAT},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.wfx.nChannels) + "ch " + std::to_string(c.wfx.nSamplesPerSec) + "Hz " +
                     std::to_string(c.wfx.wBitsPerSample) + "bit tag " + std::to_string(c.wfx.wFormatTag));
        // The table is const while the description wants a writable format, hence the copy.
        WAVEFORMATEX wfx = c.wfx;
        DSBUFFERDESC desc = secondary(&wfx, 400);
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), c.expected);
        // A refusal must also leave the pointer null.
        EXPECT_EQ(buffer != nullptr, c.expected == DS_OK);
        if (buffer)
            buffer->Release();
    }

    // This format is accepted in the table above, so the refusals below come from the size, the
    // flag and the injected fault.
    WAVEFORMATEX wfx = pcm(1, 22050, 16);
    DSBUFFERDESC desc = secondary(&wfx, 0);
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_INVALIDPARAM) << "no size";
    desc = secondary(&wfx, 64);
    desc.dwFlags |= 0x00008000u;
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_INVALIDPARAM) << "a flag never asked for";
    // Built afresh to drop the extra flag, which would otherwise be refused before the fault could
    // show.
    desc = secondary(&wfx, 64);
    wb::injectFault("CreateSoundBuffer", 0, 1);
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_OUTOFMEMORY);
    EXPECT_EQ(buffer, nullptr);
}

TEST_F(DirectSoundTest, SilentUntilFilledThenTheDeviceHoldsTheSamples)
{
    // The device numbers its voices in order of creation: this one is voice 0, the next is voice
    // 1.
    LPDIRECTSOUNDBUFFER eight = make(pcm(1, 22050, 8), 6);
    LPDIRECTSOUNDBUFFER sixteen = make(pcm(1, 22050, 16), 6);
    EXPECT_EQ(headless::voiceSamples(0), std::vector<uint8_t>(6, 0x80)) << "8-bit silence is the midpoint";
    EXPECT_EQ(headless::voiceSamples(1), std::vector<uint8_t>(6, 0));

    void* part1;
    DWORD bytes1;
    ASSERT_EQ(sixteen->Lock(0, 6, &part1, &bytes1, nullptr, nullptr, 0), DS_OK);
    std::memcpy(part1, "\x01\x02\x03\x04\x05\x06", 6);
    EXPECT_EQ(headless::voiceSamples(1), std::vector<uint8_t>(6, 0)) << "nothing reaches the device before Unlock";
    ASSERT_EQ(sixteen->Unlock(part1, bytes1, nullptr, 0), DS_OK);
    EXPECT_EQ(headless::voiceSamples(1), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    eight->Release();
    sixteen->Release();
}

TEST_F(DirectSoundTest, LockGivesOnePartOrTwoWhenAskedPastTheEnd)
{
    LPDIRECTSOUNDBUFFER buffer = make(pcm(1, 22050, 8), 100);
    uint8_t* base;
    DWORD size;
    // Locking the whole buffer gives its start address, against which the parts returned later are
    // compared.
    ASSERT_EQ(buffer->Lock(0, 100, reinterpret_cast<void**>(&base), &size, nullptr, nullptr, 0), DS_OK);
    buffer->Unlock(base, size, nullptr, 0);

    struct LockCase {
        DWORD offset, bytes;
        HRESULT result;
        long first; // offset of part one from the buffer's start
        DWORD bytes1;
        bool second; // part two at the buffer's start
        DWORD bytes2;
    };
    // In a buffer of 100 bytes, 60+70 gives 40 bytes up to the end and 30 more from the start. The
    // offset must be below 100, and the length must be from 1 to 100.
    const LockCase cases[] = {
        {0, 100, DS_OK, 0, 100, false, 0},
        {10, 50, DS_OK, 10, 50, false, 0},
        {60, 70, DS_OK, 60, 40, true, 30},
        {99, 100, DS_OK, 99, 1, true, 99},
        {100, 1, DSERR_INVALIDPARAM, 0, 0, false, 0},
        {0, 101, DSERR_INVALIDPARAM, 0, 0, false, 0},
        {0, 0, DSERR_INVALIDPARAM, 0, 0, false, 0},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.bytes));
        void* part1 = nullptr;
        // Starts as a non-null value, to show that Lock writes null when one part is enough.
        void* part2 = reinterpret_cast<void*>(1);
        DWORD bytes1 = 0, bytes2 = 0;
        // The fatal assert stops the loop on a wrong result, before pointers that may not be valid
        // are used.
        ASSERT_EQ(buffer->Lock(c.offset, c.bytes, &part1, &bytes1, &part2, &bytes2, 0), c.result);
        if (c.result != DS_OK)
            continue;
        EXPECT_EQ(static_cast<uint8_t*>(part1), base + c.first);
        EXPECT_EQ(bytes1, c.bytes1);
        EXPECT_EQ(part2, c.second ? static_cast<void*>(base) : nullptr);
        EXPECT_EQ(bytes2, c.bytes2);
        EXPECT_EQ(buffer->Lock(0, 1, &part1, &bytes1, nullptr, nullptr, 0), DSERR_INVALIDCALL) << "already locked";
        EXPECT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), DS_OK);
    }
    void* part1;
    DWORD bytes1;
    // The same 60+70 as in the table, but with nowhere to put the wrapped 30 bytes.
    ASSERT_EQ(buffer->Lock(60, 70, &part1, &bytes1, nullptr, nullptr, 0), DS_OK);
    EXPECT_EQ(bytes1, 40u) << "without a second part the lock stops at the end";
    EXPECT_EQ(buffer->Unlock(part1, bytes1, nullptr, 0), DS_OK);
    EXPECT_EQ(buffer->Unlock(part1, bytes1, nullptr, 0), DSERR_INVALIDCALL) << "not locked";
    buffer->Release();
}

TEST_F(DirectSoundTest, PlayRestartsAPlayingBufferAndBuffersSoundTogether)
{
    LPDIRECTSOUNDBUFFER a = make(pcm(1, 8000, 8), 8000); // one second
    // Also one second: 22050 samples of 4 bytes are 88200 bytes.
    LPDIRECTSOUNDBUFFER b = make(pcm(2, 22050, 16), 88200);
    // Drops the entries from making the buffers, so the log compared at the end starts with the
    // first Play.
    headless::clearAudioLogs();

    EXPECT_EQ(a->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(b->Play(0, 0, 0), DS_OK);
    EXPECT_TRUE(headless::voiceSounding(0));
    EXPECT_TRUE(headless::voiceSounding(1));
    // Buffer a restarts at 600 ms. At 1200 ms it is 600 ms into its new second, while b ended at
    // 1000 ms; at 1800 ms a has ended too, at 1600 ms.
    headless::advance(600);
    EXPECT_EQ(a->SetCurrentPosition(0), DS_OK);
    EXPECT_EQ(a->Play(0, 0, 0), DS_OK);
    headless::advance(600);
    DWORD status = 0;
    EXPECT_EQ(a->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, DSBSTATUS_PLAYING) << "the restart began a new second";
    EXPECT_EQ(b->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, 0u) << "the other ran its one second out";
    headless::advance(600);
    EXPECT_EQ(a->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, 0u);

    EXPECT_EQ(a->Play(0, 0, DSBPLAY_LOOPING), DSERR_INVALIDPARAM) << "static buffers play once";
    // The position must lie inside the buffer, so 7999 is the last one allowed.
    EXPECT_EQ(a->SetCurrentPosition(8000), DSERR_INVALIDPARAM);
    // Rounded down to a whole 4-byte block: 1003 becomes 1000, as the log below shows.
    EXPECT_EQ(b->SetCurrentPosition(1003), DS_OK);
    EXPECT_EQ(b->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(b->Stop(), DS_OK);
    EXPECT_FALSE(headless::voiceSounding(1));

    // The restart logs two plays: SetCurrentPosition on a sounding buffer starts the voice again,
    // and so does Play. On the stopped b the new position shows only with its next Play, and
    // refused calls leave no entry.
    auto log = headless::soundLog();
    EXPECT_EQ(log,
              (std::vector<std::string>{"play 0 @0", "play 1 @0", "play 0 @0", "play 0 @0", "play 1 @1000", "stop 1"}));
    a->Release();
    b->Release();
}

TEST_F(DirectSoundTest, LostBufferRefusesUntilRestoredAndComesBackSilent)
{
    LPDIRECTSOUNDBUFFER buffer = make(pcm(1, 22050, 16), 4);
    void* part;
    DWORD bytes;
    ASSERT_EQ(buffer->Lock(0, 4, &part, &bytes, nullptr, nullptr, 0), DS_OK);
    // Filled with something other than silence, so that the loss of the contents can be seen after
    // Restore.
    std::memset(part, 7, 4);
    buffer->Unlock(part, bytes, nullptr, 0);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);

    wb::loseSoundBuffers();
    EXPECT_FALSE(headless::voiceSounding(0)) << "losing the device silences it";
    DWORD status = 0;
    buffer->GetStatus(&status);
    // The lost flag stands alone: the playing flag is gone as well.
    EXPECT_EQ(status, DSBSTATUS_BUFFERLOST);
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->Lock(0, 4, &part, &bytes, nullptr, nullptr, 0), DSERR_BUFFERLOST);

    // Only the first Restore fails, and the buffer stays lost until the second succeeds.
    wb::injectFault("IDirectSoundBuffer::Restore", 0, 1);
    EXPECT_EQ(buffer->Restore(), DSERR_BUFFERLOST) << "the device is still taken";
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->Restore(), DS_OK);
    // Silence is 0 for 16-bit samples, so the sevens are gone and the owner has to fill the buffer
    // again after a Restore.
    EXPECT_EQ(headless::voiceSamples(0), std::vector<uint8_t>(4, 0)) << "what it held is gone";
    EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
    buffer->Release();
}

} // namespace
