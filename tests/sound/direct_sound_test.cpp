// The layer's DirectSound over the headless device: when the device opens
// and closes, what reaches it, losing buffers, and the calls made to fail.
#include <dsound.h>

#include "faults.h"
#include "headless.h"
#include "headless_audio.h"
#include "sound/direct_sound_fixture.h"
#include "sound/sound_control.h"
#include "sound/wave_image.h"

#include <cstring>
#include <string>

namespace {

using soundtest::DirectSoundTest;
using soundtest::pcm;
using soundtest::secondary;

TEST_F(DirectSoundTest, ACreationMadeToFailMakesNoBuffer)
{
    WAVEFORMATEX wfx = pcm(1, 22050, 16);
    // The description is one that would otherwise be accepted, so the error can only come from the
    // injected fault.
    DSBUFFERDESC desc = secondary(&wfx, 64);
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    wb::injectFault("CreateSoundBuffer", 0, 1);
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_OUTOFMEMORY);
    EXPECT_EQ(buffer, nullptr);
}

TEST_F(DirectSoundTest, DeviceOpensWithTheObjectAndClosesAfterItsLastBuffer)
{
    LPDIRECTSOUNDBUFFER buffer = make(pcm(1, 22050, 16), 64);
    ds->Release();
    // Cleared because TearDown releases any object still held here, which would release this one a
    // second time.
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
    // Starts non-null so that the null below shows that a failed creation clears the caller's
    // pointer.
    LPDIRECTSOUND ds = reinterpret_cast<LPDIRECTSOUND>(1);
    headless::setAudioDeviceMissing(true);
    EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DSERR_NODRIVER);
    EXPECT_EQ(ds, nullptr);
    headless::setAudioDeviceMissing(false);

    wb::injectFault("DirectSoundCreate", 0, 1);
    // Any failure code will do here, as failing HRESULTs are negative.
    EXPECT_LT(DirectSoundCreate(nullptr, &ds, nullptr), 0);
    EXPECT_EQ(ds, nullptr);
    EXPECT_FALSE(headless::audioDeviceOpen());
    // The fault was armed for one call and is used up, so the same call now succeeds.
    EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
    ds->Release();
    // Faults are shared by the whole test program and this test has no fixture of its own to tidy
    // up.
    wb::clearFaults();
}

TEST_F(DirectSoundTest, SilentUntilFilledThenTheDeviceHoldsTheSamples)
{
    LPDIRECTSOUNDBUFFER eight = make(pcm(1, 22050, 8), 6);
    LPDIRECTSOUNDBUFFER sixteen = make(pcm(1, 22050, 16), 6);
    // The device numbers its voices in order of creation: the 8-bit buffer is 0 and the 16-bit one
    // is 1.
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

TEST_F(DirectSoundTest, PlayRestartsAPlayingBufferAndBuffersSoundTogether)
{
    LPDIRECTSOUNDBUFFER a = make(pcm(1, 8000, 8), 8000); // one second
    LPDIRECTSOUNDBUFFER b = make(pcm(2, 22050, 16), 88200);
    // Drops the entries made by creating the buffers, so the log compared at the end starts with
    // the first Play.
    headless::clearAudioLogs();

    EXPECT_EQ(a->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(b->Play(0, 0, 0), DS_OK);
    EXPECT_TRUE(headless::voiceSounding(0));
    EXPECT_TRUE(headless::voiceSounding(1));
    // Both buffers last 1000 ms: 8000 bytes at 8000 a second, and 88200 at 22050 * 4. The first is
    // restarted at 600, so at 1200 it still plays while the second has ended, and at 1800 it has
    // ended too, at 1600.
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
    // Positions run from 0 to 7999 in a buffer of 8000 bytes, so its size is already out of range.
    EXPECT_EQ(a->SetCurrentPosition(8000), DSERR_INVALIDPARAM);
    // A 16-bit stereo frame takes 4 bytes, so 1003 is rounded down to the frame start at 1000, as
    // the log below shows.
    EXPECT_EQ(b->SetCurrentPosition(1003), DS_OK);
    EXPECT_EQ(b->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(b->Stop(), DS_OK);
    EXPECT_FALSE(headless::voiceSounding(1));

    auto log = headless::soundLog();
    // The third and fourth entries both come from the restart: moving the position of a sounding
    // buffer starts its voice again, and so does the Play after it. Moving the stopped buffer adds
    // no entry, nor do the refused calls.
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
    // Filled with a value other than silence, so the zeros after the restore prove that the
    // contents were lost.
    std::memset(part, 7, 4);
    buffer->Unlock(part, bytes, nullptr, 0);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);

    wb::loseSoundBuffers();
    EXPECT_FALSE(headless::voiceSounding(0)) << "losing the device silences it";
    DWORD status = 0;
    buffer->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_BUFFERLOST);
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->Lock(0, 4, &part, &bytes, nullptr, nullptr, 0), DSERR_BUFFERLOST);

    // Only the first Restore is made to fail. The buffer must stay lost after it, refusing Play,
    // until the second one succeeds.
    wb::injectFault("IDirectSoundBuffer::Restore", 0, 1);
    EXPECT_EQ(buffer->Restore(), DSERR_BUFFERLOST) << "the device is still taken";
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->Restore(), DS_OK);
    EXPECT_EQ(headless::voiceSamples(0), std::vector<uint8_t>(4, 0)) << "what it held is gone";
    EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
    buffer->Release();
}

} // namespace
