// DirectSound for the sound tests: an object at the exclusive level for the
// test's window, and secondary buffers of a given format and size.
#pragma once

#include "sound/sound_fixture.h"

#include <dsound.h>

namespace soundtest {

inline DSBUFFERDESC secondary(WAVEFORMATEX* format, DWORD bytes)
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
    void SetUp() override
    {
        SoundTest::SetUp();
        ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
        ASSERT_EQ(ds->SetCooperativeLevel(window, DSSCL_EXCLUSIVE), DS_OK);
    }
    void TearDown() override
    {
        if (ds)
            ds->Release();
        SoundTest::TearDown();
    }

    LPDIRECTSOUNDBUFFER make(WAVEFORMATEX wfx, DWORD bytes)
    {
        DSBUFFERDESC desc = secondary(&wfx, bytes);
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
        return buffer;
    }

    LPDIRECTSOUND ds = nullptr;
};

} // namespace soundtest
