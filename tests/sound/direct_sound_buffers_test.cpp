// DirectSound's buffers: the primary buffer, the description and formats a
// secondary buffer takes, and locking parts of one.
#include "sound/direct_sound_fixture.h"
#include "sound/wave_image.h"

#include <cstddef>
#include <string>

namespace {

using soundtest::DirectSoundTest;
using soundtest::pcm;
using soundtest::secondary;


TEST_F(DirectSoundTest, PrimaryBufferHasNoSizeOrFormatAndLoops)
{
    WAVEFORMATEX wfx = pcm(2, 44100, 16);
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    LPDIRECTSOUNDBUFFER primary = nullptr;
    // The size and the format are tried one at a time, with the other left at zero, so each
    // refusal has a single cause.
    desc.dwBufferBytes = 4096;
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &primary, nullptr), DSERR_INVALIDPARAM);
    desc.dwBufferBytes = 0;
    desc.lpwfxFormat = &wfx;
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &primary, nullptr), DSERR_INVALIDPARAM);
    desc.lpwfxFormat = nullptr;
    ASSERT_EQ(ds->CreateSoundBuffer(&desc, &primary, nullptr), DS_OK);

    // The primary buffer is refused without the looping flag, which is why the status below must
    // show both the playing and the looping bit.
    EXPECT_EQ(primary->Play(0, 0, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(primary->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    DWORD status = 0;
    EXPECT_EQ(primary->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    EXPECT_EQ(primary->Stop(), DS_OK);
    EXPECT_EQ(primary->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(primary->Release(), 0u);
}

TEST_F(DirectSoundTest, TheDescriptionMustHaveTheRecordsSizeOrTheOneBeforeItsAlgorithm)
{
    WAVEFORMATEX wfx = pcm(1, 22050, 16);
    DSBUFFERDESC desc = secondary(&wfx, 64);
    // The offset of the last field equals the size of the record without it, which is what a
    // caller built for the older layout passes in dwSize.
    const DWORD older = offsetof(DSBUFFERDESC, guid3DAlgorithm);
    for (const DWORD size : {DWORD{sizeof desc}, older}) {
        desc.dwSize = size;
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        ASSERT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK) << size;
        buffer->Release();
    }
    // 0, the 32-bit platform's two sizes, one over.
    for (const DWORD size : {DWORD{0}, DWORD{20}, DWORD{36}, DWORD{sizeof desc} + 4}) {
        // Only dwSize changes between rounds. The same description was accepted above with its two
        // valid sizes, so the size alone causes the refusal.
        desc.dwSize = size;
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_INVALIDPARAM) << size;
        EXPECT_EQ(buffer, nullptr);
    }
}

// A plain TEST, because the fixture's SetUp already sets the cooperative level. It therefore has
// to prepare the sound platform and release the object itself.
TEST(DirectSoundBuffers, NeedACooperativeLevelFirst)
{
    soundtest::freshSoundPlatform();
    LPDIRECTSOUND ds = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
    WAVEFORMATEX wfx = pcm(1, 22050, 8);
    DSBUFFERDESC desc = secondary(&wfx, 100);
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_PRIOLEVELNEEDED);
    EXPECT_EQ(buffer, nullptr);
    ds->Release();
}

// The accepted rows have one or two channels, 8 or 16 bits and rates from 8000 to 48000 Hz. The
// refused ones step outside one of these, or carry a header field that contradicts the rest.
TEST_F(DirectSoundTest, FormatsTable)
{
    struct FormatCase {
        WAVEFORMATEX wfx;
        HRESULT expected;
    };
    WAVEFORMATEX floatFormat = pcm(2, 44100, 16);
    // Everything but the tag matches the accepted row of 2 channels, 44100 Hz and 16 bits, so the
    // tag alone must cause the refusal.
    floatFormat.wFormatTag = 3;
    WAVEFORMATEX badBlock = pcm(2, 22050, 16);
    // Two channels of 16 bits take 2 * 16 / 8 = 4 bytes a frame, so a block of 2 contradicts the
    // other fields.
    badBlock.nBlockAlign = 2;
    WAVEFORMATEX badRate = pcm(1, 22050, 8);
    // One channel of 8 bits at 22050 Hz makes 22050 bytes a second; 11025 is half of that.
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
        // The description takes a pointer to a format that is not const, so each round works on
        // its own copy of the row.
        WAVEFORMATEX wfx = c.wfx;
        DSBUFFERDESC desc = secondary(&wfx, 400);
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), c.expected);
        // A buffer must come back exactly when the call succeeds; a refused format leaves the
        // pointer null.
        EXPECT_EQ(buffer != nullptr, c.expected == DS_OK);
        if (buffer)
            buffer->Release();
    }

    WAVEFORMATEX wfx = pcm(1, 22050, 16);
    DSBUFFERDESC desc = secondary(&wfx, 0);
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_INVALIDPARAM) << "no size";
    // Starts again from a description with a valid size, so that only the added flag bit can be at
    // fault.
    desc = secondary(&wfx, 64);
    desc.dwFlags |= 0x00008000u;
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_INVALIDPARAM) << "a flag never asked for";
}

TEST_F(DirectSoundTest, LockGivesOnePartOrTwoWhenAskedPastTheEnd)
{
    LPDIRECTSOUNDBUFFER buffer = make(pcm(1, 22050, 8), 100);
    uint8_t* base;
    DWORD size;
    // Locking the whole buffer once gives its start address. The rows below measure their parts
    // from it, which relies on the memory staying in place between locks.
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
    // The offset must lie below the size of 100 and the length must be 1 to 100. A lock of 70
    // bytes at 60 gets 100 - 60 = 40 bytes up to the end and the other 30 from the start; 100
    // bytes at 99 split into 1 and 99.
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
        // Starts as a non-null value, so a null afterwards shows that Lock itself cleared it when
        // there is no second part.
        void* part2 = reinterpret_cast<void*>(1);
        DWORD bytes1 = 0, bytes2 = 0;
        ASSERT_EQ(buffer->Lock(c.offset, c.bytes, &part1, &bytes1, &part2, &bytes2, 0), c.result);
        // A refused Lock leaves nothing locked, so there is nothing to check or unlock for that
        // row.
        if (c.result != DS_OK)
            continue;
        EXPECT_EQ(static_cast<uint8_t*>(part1), base + c.first);
        EXPECT_EQ(bytes1, c.bytes1);
        EXPECT_EQ(part2, c.second ? static_cast<void*>(base) : nullptr);
        EXPECT_EQ(bytes2, c.bytes2);
        // Even one byte is refused while a lock is held. The call gets the same part1 and bytes1
        // that Unlock needs next, so a refusal must leave them as they were.
        EXPECT_EQ(buffer->Lock(0, 1, &part1, &bytes1, nullptr, nullptr, 0), DSERR_INVALIDCALL) << "already locked";
        EXPECT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), DS_OK);
    }
    void* part1;
    DWORD bytes1;
    // The same request as the 60 and 70 row, but with no place for a second part: the 30 bytes
    // that would wrap round are dropped and the call still succeeds.
    ASSERT_EQ(buffer->Lock(60, 70, &part1, &bytes1, nullptr, nullptr, 0), DS_OK);
    EXPECT_EQ(bytes1, 40u) << "without a second part the lock stops at the end";
    EXPECT_EQ(buffer->Unlock(part1, bytes1, nullptr, 0), DS_OK);
    EXPECT_EQ(buffer->Unlock(part1, bytes1, nullptr, 0), DSERR_INVALIDCALL) << "not locked";
    buffer->Release();
}

// A secondary buffer says whether it plays: Play sets it, Stop clears it,
// and a play from the start plays again.
TEST_F(DirectSoundTest, SecondaryBuffersReportTheirPlayState)
{
    // 22050 bytes of 16-bit mono at 22050 Hz last half a second. The test does not advance the
    // clock, so only Stop ends the sound.
    LPDIRECTSOUNDBUFFER buffer = make(pcm(1, 22050, 16), 22050);
    ASSERT_NE(buffer, nullptr);
    // Starts at a value that is no expected status, so the 0 below must have been written by
    // GetStatus.
    DWORD status = 99;
    ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, 0u);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(buffer->SetCurrentPosition(0), DS_OK);
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
        EXPECT_EQ(status, static_cast<DWORD>(DSBSTATUS_PLAYING));
        ASSERT_EQ(buffer->Stop(), DS_OK);
        ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
        EXPECT_EQ(status, 0u);
    }
    EXPECT_EQ(buffer->Release(), 0u);
}

} // namespace
