// The game's sound slots over the game screen's module: loading, playing
// under the option and the device, and the lost-buffer path.
#include "media/sounds.h"
#include "state/globals.h"

#include "faults.h"
#include "headless.h"
#include "headless_audio.h"
#include "sound/sound_control.h"
#include "sound/sound_fixture.h"

#include <string>

namespace {

// A name's place is its slot number, which the tests below use directly: slot 1 is "BAA2" and slot
// 8 is "RIFLE".
const char* const gameSounds[soundSlotCount] = {"GUNSHOT", "BAA2", "BAA",   "BAA3",    "LAUGH",  "BOING",
                                                "DING",    "TINK", "RIFLE", "RAILGUN", "ROCKET", "CHANGE"};

// SetUp prepares the module, the device, both switches and the slot names, but loads no sounds.
// Each test calls loadScreenSounds itself, so it can first change a name, swap the module or
// inject a fault.
class PlaySoundTest : public soundtest::SoundTest {
  protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        resourceModule = LoadLibraryA("Radido.dll");
        ASSERT_NE(resourceModule, nullptr);
        ASSERT_EQ(DirectSoundCreate(nullptr, &directSound, nullptr), DS_OK);
        ASSERT_EQ(directSound->SetCooperativeLevel(window, DSSCL_EXCLUSIVE), DS_OK);
        soundAvailable = 1;
        soundEffects = 1;
        for (int slot = 0; slot < soundSlotCount; ++slot)
            soundNames[slot] = gameSounds[slot];
    }

    void TearDown() override
    {
        // The buffers are released before the DirectSound object that made them, and the module
        // goes after both. The null checks matter because TearDown also runs when an ASSERT in
        // SetUp has failed partway.
        releaseScreenSounds();
        if (directSound)
            directSound->Release();
        directSound = nullptr;
        soundAvailable = 0;
        if (resourceModule)
            FreeLibrary(resourceModule);
        resourceModule = nullptr;
        wb::clearFaults();
        SoundTest::TearDown();
    }

    // The voice the last play reached, from the device's log.
    static int lastPlayedVoice()
    {
        // The log is read from its end, so the latest play wins. A line such as "play 3 @0" gives
        // "3 @0" after the first five characters, and stoi stops at the space and returns 3.
        // Without a play in the log the answer is -1.
        auto log = headless::soundLog();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->rfind("play ", 0) == 0)
                return std::stoi(it->substr(5));
        return -1;
    }

    static std::vector<uint8_t> resourceSamples(const char* name)
    {
        BYTE* data = nullptr;
        DWORD size = 0;
        EXPECT_TRUE(findWaveResource(resourceModule, name, nullptr, &data, &size));
        return std::vector<uint8_t>(data, data + size);
    }

    static int playsIn(const std::vector<std::string>& log)
    {
        int plays = 0;
        // Each comparison adds 1 for a line that begins with "play " and 0 for any other.
        for (const std::string& line : log)
            plays += line.rfind("play ", 0) == 0;
        return plays;
    }
};

TEST_F(PlaySoundTest, EveryNamedSlotGetsABufferHoldingItsSamples)
{
    loadScreenSounds();
    for (int slot = 0; slot < soundSlotCount; ++slot) {
        SCOPED_TRACE(gameSounds[slot]);
        ASSERT_NE(soundBuffers[slot], nullptr);
        headless::clearAudioLogs();
        ASSERT_TRUE(playSound(slot));
        // The tests know slots and the device knows voices; the line logged by this play is what
        // links the two.
        int voice = lastPlayedVoice();
        ASSERT_GE(voice, 0);
        std::vector<uint8_t> expected = resourceSamples(gameSounds[slot]);
        EXPECT_FALSE(expected.empty());
        std::vector<uint8_t> held = headless::voiceSamples(voice);
        // Only the resource's own length is compared, so bytes the voice may hold beyond it do not
        // count.
        held.resize(expected.size());
        EXPECT_EQ(held, expected);
    }
    releaseScreenSounds();
    for (LPDIRECTSOUNDBUFFER buffer : soundBuffers)
        EXPECT_EQ(buffer, nullptr);
}

TEST_F(PlaySoundTest, TheIntroAndAboutSoundsLoadToo)
{
    FreeLibrary(resourceModule);
    resourceModule = LoadLibraryA("Diradedi.dll");
    ASSERT_NE(resourceModule, nullptr);
    // Five names are given, and the remaining elements are null by the rules of initialisation, so
    // the slots from 5 on must end up without a buffer.
    const char* const introSounds[soundSlotCount] = {"BLIP", "GLOW", "BAA", "SWOOSH", "CRASH"};
    for (int slot = 0; slot < soundSlotCount; ++slot)
        soundNames[slot] = introSounds[slot];
    loadScreenSounds();
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(introSounds[slot]);
        EXPECT_NE(soundBuffers[slot], nullptr);
        EXPECT_TRUE(playSound(slot));
    }
    for (int slot = 5; slot < soundSlotCount; ++slot)
        EXPECT_EQ(soundBuffers[slot], nullptr);
}

TEST_F(PlaySoundTest, AMissingNameLeavesOnlyThatSlotSilent)
{
    // One slot gets a name the module does not hold and another no name at all. Both stay null and
    // refuse to play, while slots 2 and 4 beside the first still work.
    soundNames[3] = "NOSUCHSOUND";
    soundNames[7] = nullptr;
    loadScreenSounds();
    EXPECT_EQ(soundBuffers[3], nullptr);
    EXPECT_EQ(soundBuffers[7], nullptr);
    EXPECT_FALSE(playSound(3));
    EXPECT_FALSE(playSound(7));
    EXPECT_TRUE(playSound(2));
    EXPECT_TRUE(playSound(4));
}

TEST_F(PlaySoundTest, NothingPlaysWithoutTheDeviceOrTheOption)
{
    loadScreenSounds();
    headless::clearAudioLogs();
    // With the buffers loaded and the option on, the missing device alone must stop the play. Then
    // the two are swapped, so that the option is tested alone as well.
    soundAvailable = 0;
    EXPECT_FALSE(playSound(0));
    soundAvailable = 1;
    soundEffects = 0;
    EXPECT_FALSE(playSound(0));
    EXPECT_FALSE(playSound(-1));
    EXPECT_FALSE(playSound(soundSlotCount));
    EXPECT_EQ(playsIn(headless::soundLog()), 0);

    // The buffers were there all along: the option on plays them at once.
    soundEffects = 1;
    EXPECT_TRUE(playSound(0));
    EXPECT_EQ(playsIn(headless::soundLog()), 1);
}

TEST_F(PlaySoundTest, ReplayingASoundingSlotStartsItAgain)
{
    loadScreenSounds();
    ASSERT_TRUE(playSound(0));
    int voice = lastPlayedVoice();
    // Moves time on, but not past the end of the sound, so the next play meets a voice that is
    // still busy.
    headless::advance(20);
    ASSERT_TRUE(headless::voiceSounding(voice));
    headless::clearAudioLogs();
    ASSERT_TRUE(playSound(0));
    // The same voice starts again at position 0: the slot neither takes a second voice nor goes on
    // from where it was.
    EXPECT_EQ(headless::soundLog().back(), "play " + std::to_string(voice) + " @0");
    EXPECT_TRUE(headless::voiceSounding(voice));
}

TEST_F(PlaySoundTest, LostBufferIsRestoredRefilledAndPlaysFromItsStart)
{
    loadScreenSounds();
    ASSERT_TRUE(playSound(8));
    // The voice number is taken before the loss, and the checks below expect the same voice to be
    // back, refilled and playing.
    int voice = lastPlayedVoice();
    std::vector<uint8_t> expected = resourceSamples("RIFLE");

    wb::loseSoundBuffers();
    headless::clearAudioLogs();
    ASSERT_TRUE(playSound(8));
    auto log = headless::soundLog();
    ASSERT_GE(log.size(), 3u);
    std::string v = std::to_string(voice);
    EXPECT_EQ(log[log.size() - 1], "play " + v + " @0");
    EXPECT_EQ(playsIn(log), 1) << "only the replay after the refill sounds";
    std::vector<uint8_t> held = headless::voiceSamples(voice);
    // As above, the voice is cut to the resource's length before the two are compared.
    held.resize(expected.size());
    EXPECT_EQ(held, expected) << "refilled from the module";
}

TEST_F(PlaySoundTest, AFailedRestoreOnlyFailsThatCall)
{
    loadScreenSounds();
    wb::loseSoundBuffers();
    // The fault spoils one Restore. The slot keeps its buffer after the failed call, so the next
    // play can restore and refill it.
    wb::injectFault("IDirectSoundBuffer::Restore", 0, 1);
    EXPECT_FALSE(playSound(1));
    EXPECT_TRUE(playSound(1)) << "the next call tries again";

    wb::loseSoundBuffers();
    // A refill reads from whatever `resourceModule` is at the time of the play, not from the
    // module the buffer was first loaded from. With the other module in place "BAA2" is not found,
    // and the play fails.
    FreeLibrary(resourceModule);
    resourceModule = LoadLibraryA("Diradedi.dll"); // a module without "BAA2"
    EXPECT_FALSE(playSound(1)) << "refill fails";
}

TEST_F(PlaySoundTest, WithoutADeviceNoBufferIsMade)
{
    LPDIRECTSOUNDBUFFER buffer = loadSoundBuffer(nullptr, "GUNSHOT", resourceModule);
    EXPECT_EQ(buffer, nullptr);
    // Given no counts, this fault is not used up by one call: it fails the buffer of every slot
    // until it is cleared in TearDown.
    wb::injectFault("CreateSoundBuffer");
    loadScreenSounds();
    for (LPDIRECTSOUNDBUFFER slot : soundBuffers)
        EXPECT_EQ(slot, nullptr);
}

} // namespace
