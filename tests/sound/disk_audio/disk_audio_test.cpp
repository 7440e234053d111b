// The SDL audio backend on SDL's disk audio driver, which writes what the
// device is given into a file at the device's own pace. The mixer's output
// is also watched as it leaves for the device, counted in device frames, so
// the figures do not depend on how busy the machine is.
#include <dsound.h>
#include <mmsystem.h>
#include <windows.h>

#include "audio_backend.h"
#include "eventually.h"
#include "sdl_audio.h"
#include "sdl_video.h"
#include "sound/midi_image.h"
#include "video_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double deviceRate = 44100;
// The frames of one device buffer, as the backend opens the device.
constexpr long bufferFrames = 512;

// What the mixer has handed to the device so far, in frames, and the first
// frame that was not silence since the last mark.
std::atomic<long> framesOut{0};
std::atomic<long> firstSoundFrame{-1};
std::atomic<long> soundFrames{0};
std::atomic<Uint64> firstSoundTime{0};

void SDLCALL watchOutput(void*, Uint8* stream, int length)
{
    auto* samples = reinterpret_cast<const int16_t*>(stream);
    long frames = length / 4;
    long base = framesOut.load();
    for (long i = 0; i < frames; ++i) {
        if (std::abs(samples[2 * i]) > 64 || std::abs(samples[2 * i + 1]) > 64) {
            long expected = -1;
            if (firstSoundFrame.compare_exchange_strong(expected, base + i))
                firstSoundTime = SDL_GetPerformanceCounter();
            ++soundFrames;
        }
    }
    framesOut += frames;
}

void markSilence()
{
    firstSoundFrame = -1;
    soundFrames = 0;
}

double framesToMs(long frames)
{
    return frames * 1000.0 / deviceRate;
}

// Waits (sleeping, in device time) until `frames` more frames have gone out.
void waitFrames(long frames)
{
    long until = framesOut.load() + frames;
    while (framesOut.load() < until)
        SDL_Delay(2);
}

using soundtest::eventually;

std::vector<int16_t> deviceFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

long loudSamples(const std::vector<int16_t>& samples, int above)
{
    long loud = 0;
    for (int16_t s : samples)
        loud += std::abs(s) > above;
    return loud;
}

class DiskAudio : public ::testing::Test {
  protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("woolblast-disk-audio-" + std::to_string(getpid()));
        fs::create_directories(folder);
        output = folder / "device.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        wb::installAudioBackend(wb::sdlAudioBackend());
        ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
        // The sound core keeps the owner's handle only; no window is needed here.
        ASSERT_EQ(ds->SetCooperativeLevel(reinterpret_cast<HWND>(uintptr_t{1}), DSSCL_EXCLUSIVE), DS_OK);
        framesOut = 0;
        markSilence();
        Mix_SetPostMix(watchOutput, nullptr);
        waitFrames(1024);
    }

    // Closing the device flushes the file.
    void closeDevice()
    {
        if (!ds)
            return;
        Mix_SetPostMix(nullptr, nullptr);
        ds->Release();
        ds = nullptr;
    }

    void TearDown() override
    {
        mciSendStringA("close all", nullptr, 0, nullptr);
        closeDevice();
        fs::remove_all(folder);
    }

    fs::path folder;
    fs::path output;
    LPDIRECTSOUND ds = nullptr;
};

LPDIRECTSOUNDBUFFER toneBuffer(LPDIRECTSOUND ds, double seconds)
{
    WAVEFORMATEX wfx{};
    wfx.wFormatTag = WAVE_FORMAT_PCM;
    wfx.nChannels = 1;
    wfx.nSamplesPerSec = 22050;
    wfx.wBitsPerSample = 16;
    wfx.nBlockAlign = 2;
    wfx.nAvgBytesPerSec = 44100;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    desc.dwBufferBytes = static_cast<DWORD>(seconds * 22050) * 2;
    desc.lpwfxFormat = &wfx;
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    if (ds->CreateSoundBuffer(&desc, &buffer, nullptr) != DS_OK)
        return nullptr;
    void* part;
    DWORD bytes;
    buffer->Lock(0, desc.dwBufferBytes, &part, &bytes, nullptr, nullptr, 0);
    auto* samples = static_cast<int16_t*>(part);
    for (DWORD i = 0; i < bytes / 2; ++i)
        samples[i] = static_cast<int16_t>(12000 * std::sin(i * 2 * M_PI * 440 / 22050));
    buffer->Unlock(part, bytes, nullptr, 0);
    return buffer;
}

TEST_F(DiskAudio, APlayedSlotReachesTheDeviceAtOnce)
{
    LPDIRECTSOUNDBUFFER buffer = toneBuffer(ds, 0.2);
    ASSERT_NE(buffer, nullptr);
    double total = 0;
    double worst = 0;
    long laterBuffers = 0;
    const int tries = 12;
    for (int i = 0; i < tries; ++i) {
        markSilence();
        long playedAt = framesOut.load();
        Uint64 playTime = SDL_GetPerformanceCounter();
        ASSERT_EQ(buffer->SetCurrentPosition(0), DS_OK);
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        waitFrames(static_cast<long>(0.25 * deviceRate));
        ASSERT_GE(firstSoundFrame.load(), playedAt);
        laterBuffers += (firstSoundFrame.load() - playedAt) / bufferFrames;
        // From Play to the mix that holds the sound, then the one buffer the
        // device plays out before it.
        double ms =
            (firstSoundTime.load() - playTime) * 1000.0 / SDL_GetPerformanceFrequency() + framesToMs(bufferFrames);
        total += ms;
        worst = std::max(worst, ms);
        EXPECT_GT(soundFrames.load(), static_cast<long>(0.15 * deviceRate)) << "the whole tone sounds";
    }
    std::printf("play to device: %.1f ms on average, %.1f ms at worst; %ld of %d plays missed the next buffer\n",
                total / tries, worst, laterBuffers, tries);
    buffer->Release();
    closeDevice();
    EXPECT_GT(loudSamples(deviceFile(output), 4000), static_cast<long>(tries * 0.1 * deviceRate));
}

TEST_F(DiskAudio, AReplayedSlotRestartsOnItsOwnChannelWhileOthersSound)
{
    LPDIRECTSOUNDBUFFER a = toneBuffer(ds, 0.5);
    LPDIRECTSOUNDBUFFER b = toneBuffer(ds, 0.5);
    ASSERT_EQ(a->Play(0, 0, 0), DS_OK);
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    waitFrames(static_cast<long>(0.3 * deviceRate));
    DWORD status = 0;
    a->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING);
    a->SetCurrentPosition(0);
    a->Play(0, 0, 0);
    waitFrames(static_cast<long>(0.35 * deviceRate));
    a->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING) << "started again 0.35 s ago";
    b->GetStatus(&status);
    EXPECT_EQ(status, 0u) << "ran out 0.15 s ago";
    a->Release();
    b->Release();
}

TEST(NoAudioDevice, EverythingAnswersAsWithoutASoundCard)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    wb::installAudioBackend(wb::sdlAudioBackend());
    LPDIRECTSOUND ds = reinterpret_cast<LPDIRECTSOUND>(uintptr_t{1});
    EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DSERR_NODRIVER);
    EXPECT_EQ(ds, nullptr);
    std::string tune =
        (fs::temp_directory_path() / ("woolblast-no-device-" + std::to_string(getpid()) + ".mid")).string();
    soundtest::writeFile(tune, soundtest::smallTune());
    EXPECT_EQ(mciSendStringA(("open \"" + tune + "\" type sequencer alias bground").c_str(), nullptr, 0, nullptr),
              static_cast<MCIERROR>(MCIERR_HARDWARE));
    fs::remove(tune);
}

// Tunes are rendered ahead and kept; one too long to keep is played live.
enum class Playing { Rendered, Live };

class DiskTune : public DiskAudio, public ::testing::WithParamInterface<Playing> {
  protected:
    void SetUp() override
    {
        DiskAudio::SetUp();
        ASSERT_STRNE(wb::chosenSoundfont(), "") << "a General MIDI soundfont (timgm6mb-soundfont)";
        ASSERT_TRUE(eventually(wb::synthesizerReady));
        wb::limitRenderedTunes(GetParam() == Playing::Live ? 1.0 : 180.0);
        // Two seconds at 120 beats a minute, in eighth notes: a tune handed
        // over to live playing sounds again from its next note.
        tunePath = (folder / "tune.mid").string();
        soundtest::writeFile(tunePath, soundtest::noteRun(8, 240));
        ASSERT_EQ(
            mciSendStringA(("open \"" + tunePath + "\" type sequencer alias bground").c_str(), nullptr, 0, nullptr),
            0u);
    }

    // Device frames until the backend reports the tune's end.
    long framesUntilFinished(double limitSeconds)
    {
        long start = framesOut.load();
        while (!wb::audioBackend().tuneFinished() && framesOut.load() - start < limitSeconds * deviceRate)
            SDL_Delay(2);
        return framesOut.load() - start;
    }

    // Plays the tune through once, however long the synthesizer's thread
    // takes to keep ahead of it, and waits until that thread rests: what is
    // measured after it then depends on the device's frames alone. Device
    // frames from the play to the end in `frames`.
    void playThroughOnce(long& frames)
    {
        ASSERT_EQ(mciSendStringA("play bground from 0", nullptr, 0, nullptr), 0u);
        frames = framesUntilFinished(60);
        ASSERT_TRUE(wb::audioBackend().tuneFinished());
        long rendered = -1;
        ASSERT_TRUE(eventually([&] {
            const long before = rendered;
            rendered = wb::renderedTuneFrames();
            waitFrames(static_cast<long>(0.5 * deviceRate));
            return rendered == before && rendered == wb::renderedTuneFrames();
        }));
    }

    std::string tunePath;
};

TEST_P(DiskTune, APlayingTuneReachesTheDevice)
{
    markSilence();
    ASSERT_EQ(mciSendStringA("play bground from 0", nullptr, 0, nullptr), 0u);
    EXPECT_TRUE(eventually([] { return soundFrames.load() > static_cast<long>(0.3 * deviceRate); }));
    mciSendStringA("close all", nullptr, 0, nullptr);
    closeDevice();
    EXPECT_GT(loudSamples(deviceFile(output), 200), static_cast<long>(0.2 * deviceRate));
}

// A screen may open its tune and never play it: nothing is rendered until
// it plays.
TEST_P(DiskTune, IsRenderedOnlyOnceItPlays)
{
    SDL_Delay(300);
    EXPECT_EQ(wb::renderedTuneFrames(), 0);
    ASSERT_EQ(mciSendStringA("play bground from 0", nullptr, 0, nullptr), 0u);
    EXPECT_TRUE(eventually([] { return wb::renderedTuneFrames() > 0; }));
}

TEST_P(DiskTune, EndsAtItsLastEventAndResumesWhereItStopped)
{
    long first = 0;
    ASSERT_NO_FATAL_FAILURE(playThroughOnce(first));
    EXPECT_GT(framesToMs(first), 1850) << "the first playing, waiting for the synthesizer, skips nothing";

    ASSERT_EQ(mciSendStringA("play bground from 0", nullptr, 0, nullptr), 0u);
    long whole = framesUntilFinished(6);
    std::printf("a two-second tune ended after %.0f ms\n", framesToMs(whole));
    EXPECT_NEAR(framesToMs(whole), 2000, 150) << "at the last event, not when the voices have died away";

    ASSERT_EQ(mciSendStringA("play bground from 0", nullptr, 0, nullptr), 0u);
    EXPECT_FALSE(wb::audioBackend().tuneFinished()) << "a play clears the end";
    waitFrames(static_cast<long>(1.0 * deviceRate));
    ASSERT_EQ(mciSendStringA("stop bground", nullptr, 0, nullptr), 0u);
    markSilence();
    waitFrames(static_cast<long>(0.5 * deviceRate));
    EXPECT_LT(soundFrames.load(), static_cast<long>(0.05 * deviceRate)) << "silent while stopped";
    ASSERT_EQ(mciSendStringA("play bground", nullptr, 0, nullptr), 0u);
    long rest = framesUntilFinished(6);
    std::printf("resumed after 1000 ms of it, it ended %.0f ms later\n", framesToMs(rest));
    EXPECT_NEAR(framesToMs(rest), 1000, 150);
}

TEST_P(DiskTune, ItsLastNoteRingsOutAfterTheEndAndAStopSilencesIt)
{
    // A short loud note at the very end.
    mciSendStringA("close all", nullptr, 0, nullptr);
    soundtest::writeFile(tunePath, soundtest::smallTune(120, 1800));
    ASSERT_EQ(mciSendStringA(("open \"" + tunePath + "\" type sequencer alias bground").c_str(), nullptr, 0, nullptr),
              0u);
    long first = 0;
    ASSERT_NO_FATAL_FAILURE(playThroughOnce(first));
    ASSERT_EQ(mciSendStringA("play bground from 0", nullptr, 0, nullptr), 0u);
    framesUntilFinished(6);
    markSilence();
    waitFrames(static_cast<long>(0.1 * deviceRate));
    EXPECT_GT(soundFrames.load(), static_cast<long>(0.01 * deviceRate)) << "the release after the last event";

    ASSERT_EQ(mciSendStringA("play bground from 0", nullptr, 0, nullptr), 0u);
    waitFrames(static_cast<long>(0.5 * deviceRate));
    ASSERT_EQ(mciSendStringA("stop bground", nullptr, 0, nullptr), 0u);
    waitFrames(bufferFrames * 2);
    markSilence();
    waitFrames(static_cast<long>(0.3 * deviceRate));
    EXPECT_EQ(soundFrames.load(), 0) << "nothing rings on after a stop";
}

// A tune kept whole gives the synthesizer back; the next tune, rendered or
// played live, makes it again and sounds whole.
TEST_P(DiskTune, TheNextTuneSoundsWholeOnceTheLastWasKept)
{
    mciSendStringA("close all", nullptr, 0, nullptr);
    const std::string shortTune = (folder / "short.mid").string();
    soundtest::writeFile(shortTune, soundtest::smallTune(240));
    ASSERT_EQ(mciSendStringA(("open \"" + shortTune + "\" type sequencer alias bground").c_str(), nullptr, 0, nullptr),
              0u);
    long frames = 0;
    ASSERT_NO_FATAL_FAILURE(playThroughOnce(frames));
    mciSendStringA("close all", nullptr, 0, nullptr);

    ASSERT_EQ(mciSendStringA(("open \"" + tunePath + "\" type sequencer alias bground").c_str(), nullptr, 0, nullptr),
              0u);
    markSilence();
    ASSERT_NO_FATAL_FAILURE(playThroughOnce(frames));
    EXPECT_GT(framesToMs(frames), 1850) << "waiting for the synthesizer, it skips nothing";
    EXPECT_GT(soundFrames.load(), static_cast<long>(1.5 * deviceRate)) << "it sounds all through";
}

// The window's thread pumping its queue, which is where the backend follows
// its device: the queue needs SDL's events, here without a display.
bool pumped(const std::function<bool()>& done)
{
    [[maybe_unused]] static const bool queue = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        wb::installVideoBackend(wb::sdlVideoBackend());
        return true;
    }();
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    return done();
}

bool sounding(LPDIRECTSOUNDBUFFER buffer)
{
    DWORD status = 0;
    buffer->GetStatus(&status);
    return status == DSBSTATUS_PLAYING;
}

// The device's file can grow no more, so SDL reports the device removed;
// a new device can be opened only once `later` is made. Waits until the
// backend has let the device go: a sound played then stops at once.
void loseTheDevice(LPDIRECTSOUNDBUFFER tone, const fs::path& file, const fs::path& later)
{
    setenv("SDL_DISKAUDIOFILE", (later / "device.raw").c_str(), 1);
    rlimit unlimited{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = unlimited;
    full.rlim_cur = fs::file_size(file);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const bool letGo = eventually([&] {
        return pumped([&] {
            tone->SetCurrentPosition(0);
            return tone->Play(0, 0, 0) == DS_OK && !sounding(tone);
        });
    });
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &unlimited), 0);
    ASSERT_TRUE(letGo);
}

// A size change while the device is away makes the sound objects afresh:
// they are granted, so the sound option stays open to the player, and they
// sound once a device is back.
TEST_F(DiskAudio, SoundMadeWhileTheDeviceIsAwayPlaysWhenItComesBack)
{
    LPDIRECTSOUNDBUFFER tone = toneBuffer(ds, 0.5);
    ASSERT_NE(tone, nullptr);
    const fs::path later = folder / "later";
    ASSERT_NO_FATAL_FAILURE(loseTheDevice(tone, output, later));
    tone->Release();
    closeDevice();
    ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
    ASSERT_EQ(ds->SetCooperativeLevel(reinterpret_cast<HWND>(uintptr_t{1}), DSSCL_EXCLUSIVE), DS_OK);
    tone = toneBuffer(ds, 0.5);
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->Play(0, 0, 0), DS_OK);
    EXPECT_FALSE(sounding(tone));

    fs::create_directories(later);
    EXPECT_TRUE(eventually([&] {
        return pumped([&] {
            tone->SetCurrentPosition(0);
            tone->Play(0, 0, 0);
            return sounding(tone);
        });
    }));
    SDL_Delay(600);
    tone->Release();
    closeDevice();
    EXPECT_GT(loudSamples(deviceFile(later / "device.raw"), 4000), static_cast<long>(0.3 * deviceRate));
}

// The device goes away in the middle of a tune (its file can grow no more,
// and SDL reports it removed), and a new one opens only after a while (its
// folder is made later): the sound calls go on silently, and the tune and
// the effects come back by themselves with the device.
TEST_P(DiskTune, ALostDeviceIsLetGoAndFoundAgain)
{
    LPDIRECTSOUNDBUFFER tone = toneBuffer(ds, 0.5);
    ASSERT_NE(tone, nullptr);
    ASSERT_EQ(mciSendStringA("play bground from 0", nullptr, 0, nullptr), 0u);
    ASSERT_TRUE(eventually([] { return soundFrames.load() > static_cast<long>(0.2 * deviceRate); }));

    const fs::path later = folder / "later";
    ASSERT_NO_FATAL_FAILURE(loseTheDevice(tone, output, later));

    // Longer than a retry's interval with no device to be had.
    const long framesLost = framesOut.load();
    const Uint64 until = SDL_GetTicks64() + 2500;
    while (SDL_GetTicks64() < until) {
        EXPECT_TRUE(pumped([&] { return tone->Play(0, 0, 0) == DS_OK; }));
        SDL_Delay(20);
    }
    EXPECT_FALSE(sounding(tone));
    EXPECT_FALSE(wb::audioBackend().tuneFinished()) << "the tune waits for the device";
    EXPECT_LE(framesOut.load() - framesLost, static_cast<long>(0.1 * deviceRate)) << "nothing is mixed";

    fs::create_directories(later);
    markSilence();
    ASSERT_TRUE(eventually([] {
        return pumped([] { return soundFrames.load() > static_cast<long>(0.2 * deviceRate); });
    })) << "the rest of the tune";
    ASSERT_EQ(mciSendStringA("stop bground", nullptr, 0, nullptr), 0u);
    waitFrames(bufferFrames * 2);
    markSilence();
    ASSERT_EQ(tone->SetCurrentPosition(0), DS_OK);
    ASSERT_EQ(tone->Play(0, 0, 0), DS_OK);
    EXPECT_TRUE(sounding(tone));
    waitFrames(static_cast<long>(0.6 * deviceRate));
    EXPECT_GT(soundFrames.load(), static_cast<long>(0.4 * deviceRate)) << "the whole tone";
    tone->Release();
    closeDevice();
    EXPECT_GT(loudSamples(deviceFile(later / "device.raw"), 4000), static_cast<long>(0.4 * deviceRate));
}

// A device that stops taking sound (here a pipe nobody reads any more, as a
// sound server that stopped answering) holds SDL's audio thread, and with it
// the closing of the device: letting go of the sound returns all the same,
// and the closing finishes behind once the device lets go.
TEST(StalledDevice, ClosingDoesNotWaitForADeviceThatStoppedTakingSound)
{
    const fs::path folder = fs::temp_directory_path() / ("woolblast-stalled-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path pipe = folder / "device.pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opened first, so that the device's own opening does not wait for a reader.
    int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::signal(SIGPIPE, SIG_IGN);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", pipe.c_str(), 1);
    wb::installAudioBackend(wb::sdlAudioBackend());
    LPDIRECTSOUND ds = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
    char bytes[4096];
    bool took = false;
    ASSERT_TRUE(eventually([&] { return took = took || read(reader, bytes, sizeof bytes) > 0; }))
        << "the device takes sound";
    // Nobody reads now: the pipe fills within half a second and the device waits.
    SDL_Delay(800);

    auto letGo = std::async(std::launch::async, [ds] { ds->Release(); });
    const bool returned = letGo.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    EXPECT_TRUE(returned) << "letting go of the sound waits for the stalled device";
    EXPECT_TRUE(wb::soundStillClosing());
    close(reader);
    letGo.wait();
    EXPECT_TRUE(eventually([] { return !wb::soundStillClosing(); })) << "the closing finishes once the device lets go";
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Tunes, DiskTune, ::testing::Values(Playing::Rendered, Playing::Live),
                         [](const ::testing::TestParamInfo<Playing>& info) {
                             return info.param == Playing::Live ? "TooLongToKeep" : "RenderedAhead";
                         });

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
