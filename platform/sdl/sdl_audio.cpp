#include "sdl_audio.h"

#include "audio_device_watch.h"
#include "input.h"
#include "soundfont_file.h"
#include "synth_settings.h"
#include "tune_playback.h"
#include "tune_renderer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>
#include <fluidsynth.h>


#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wb {
namespace {

// 44.1 kHz stereo, 512-frame device buffers: 11.6 ms a buffer keeps the way
// from Play to the speakers under 25 ms while the mixer wakes half as often.
constexpr int outputRate = 44100;
constexpr int outputChannels = 2;
constexpr int outputFrameBytes = 4;
constexpr int bufferFrames = 512;
// Tunes up to three minutes are rendered once and kept; a longer one is
// played live, as it goes.
constexpr long renderedTuneFrames = 180L * outputRate;
// While the device is gone, a new one is looked for this often (ms).
constexpr uint64_t deviceRetryInterval = 2000;
// Closing the device waits no longer than this for a sound server that has
// stopped answering.
constexpr std::chrono::milliseconds closingPatience{2000};

const char* const fallbackSoundfonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

// The synthesizer's complaints (an instrument missing when there is no
// soundfont) matter only to a developer.
void synthLog(int level, const char* message, void*)
{
    if (std::getenv("WOOLBLAST_DEBUG"))
        std::fprintf(stderr, "woolblast: fluidsynth (%d): %s\n", level, message);
}

// ALSA writes its own complaints (no card, no default device) to standard
// error; the one line of soundOff says what a player needs to know.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void soundOff(const char* reason)
{
    static bool said = false;
    if (!said)
        std::fprintf(stderr, "woolblast: sound is off (%s)\n", reason);
    said = true;
}

void quietSynth()
{
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, synthLog, nullptr);
}

struct Voice {
    SampleFormat format{};
    std::vector<uint8_t> converted; // the device's format
    Mix_Chunk* chunk = nullptr;     // the whole sound
    Mix_Chunk* tail = nullptr;      // from a later start, while it plays
};

class SdlAudio final : public AudioBackend {
  public:
    ~SdlAudio() override;
    bool openDevice() override;
    void closeDevice() override;
    bool createVoice(int voice, const SampleFormat& format, const uint8_t* data, size_t bytes) override;
    void updateVoice(int voice, const uint8_t* data, size_t bytes) override;
    void playVoice(int voice, size_t offset) override;
    void stopVoice(int voice) override;
    bool voicePlaying(int voice) override;
    void destroyVoice(int voice) override;
    bool openTune(const char* path, const uint8_t* data, size_t bytes) override;
    void playTune(bool fromStart) override;
    void stopTune() override;
    void closeTune() override;
    bool tuneFinished() override;

    // A removed device is let go and another looked for, on the window's thread.
    void followDevice();

    bool synthReady() const { return !renderer || renderer->ready(); }
    void limitRenderedTunes(long frames);
    long renderedFrames();

    std::string soundfont;

  private:
    bool openMixer(std::string* reason);
    void closeMixer();
    static void renderMusic(void* self, Uint8* stream, int length);
    void render(Uint8* stream, int length);
    bool convert(Voice& v, const uint8_t* data, size_t bytes);
    void freeChunks(int voice, Voice& v);
    void makeSynth();
    void dropPlayer(bool silenceAtOnce);
    void renderLive(Uint8* stream, int length);
    void playLive(bool fromStart);
    void goLive();

    // Open as the core sees it: from openDevice to closeDevice, also while
    // the mixer has lost its device. Mixing: the mixer has a device.
    bool open = false;
    bool mixing = false;
    // A device went away in this run and none has come since: the core's
    // opens are taken, silently, until one comes back.
    bool deviceLost = false;
    DeviceRetry retry{deviceRetryInterval};
    int channels = 0;
    std::map<int, Voice> voices;

    // Everything the mixer's thread reads of the tune holds this lock. The
    // settings and the renderer are made at the first opening and kept. The
    // synthesizer belongs to the renderer's thread, which makes it for each
    // tune to render and gives it back once the tune is kept; only a tune
    // too long to keep is played on the mixer's thread, with the
    // synthesizer lent to it.
    std::mutex musicLock;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr; // lent while the open tune plays live
    std::unique_ptr<TuneRenderer> renderer;
    std::unique_ptr<TunePlayback> playback;
    bool live = false;
    bool rendering = false; // the renderer was given the open tune
    fluid_player_t* player = nullptr;
    // The player counts its ticks by walking every event, so the length is
    // asked for once, when it has loaded the tune.
    int totalTicks = 0;
    std::vector<uint8_t> tune;
    int resumeTick = 0;
    bool sounding = false;
    int restingFrames = 0;
    std::atomic<bool> finished{false};
};

void followAudioDevice();

bool SdlAudio::openMixer(std::string* reason)
{
    if (mixerStillClosing()) {
        *reason = "the last device has not closed yet";
        return false;
    }
    snd_lib_error_set_handler(quietAlsa);
    // SDL counts these, so the window's own start-up of SDL is not disturbed.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *reason = SDL_GetError();
        return false;
    }
    // No changes allowed: SDL converts to whatever the hardware takes, so the
    // mixer and the synthesizer always see 16-bit stereo at 44.1 kHz.
    if (Mix_OpenAudioDevice(outputRate, AUDIO_S16SYS, outputChannels, bufferFrames, nullptr, 0) != 0) {
        *reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    watchForRemovedDevice();
    const int highestVoice = voices.empty() ? 0 : voices.rbegin()->first;
    channels = Mix_AllocateChannels(std::max(16, highestVoice + 1));
    for (auto& [number, v] : voices)
        if (number < channels && !v.converted.empty())
            v.chunk = Mix_QuickLoad_RAW(v.converted.data(), static_cast<Uint32>(v.converted.size()));
    makeSynth();
    Mix_HookMusic(&SdlAudio::renderMusic, this);
    mixing = true;
    return true;
}

// The voices keep their samples and the tune its place, for a device that
// comes back. A device that does not close in time is treated as lost.
void SdlAudio::closeMixer()
{
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [number, v] : voices)
        freeChunks(number, v);
    channels = 0;
    mixing = false;
    if (!closeMixerWithin(closingPatience)) {
        deviceLost = true;
        std::fprintf(stderr, "woolblast: the sound device does not answer; not waiting for it\n");
    }
}

bool SdlAudio::openDevice()
{
    std::string reason;
    if (!openMixer(&reason) && !deviceLost) {
        soundOff(reason.c_str());
        return false;
    }
    open = true;
    addPumpHook(followAudioDevice);
    return true;
}

void SdlAudio::closeDevice()
{
    if (!open)
        return;
    if (mixing)
        closeMixer();
    voices.clear();
    {
        std::lock_guard<std::mutex> lock(musicLock);
        dropPlayer(true);
        tune.clear();
        live = false;
        synth = nullptr;
        if (playback)
            playback->reset();
    }
    open = false;
}

void SdlAudio::followDevice()
{
    if (takeRemovedDevice() && mixing) {
        closeMixer();
        deviceLost = true;
        retry.wait();
        std::fprintf(stderr, "woolblast: the sound device went away; the game goes on silently\n");
    }
    if (!open || mixing || !retry.due())
        return;
    std::string reason;
    if (openMixer(&reason)) {
        deviceLost = false;
        std::fprintf(stderr, "woolblast: sound is back\n");
    }
}

// ---- Sound buffers: one mixer channel a voice ----

// Only the device's format is kept: the core holds the sound's own bytes.
bool SdlAudio::convert(Voice& v, const uint8_t* data, size_t bytes)
{
    SDL_AudioCVT cvt;
    SDL_AudioFormat from = v.format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    if (SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(v.format.channels), v.format.rate, AUDIO_S16SYS,
                          outputChannels, outputRate) < 0)
        return false;
    cvt.len = static_cast<int>(bytes);
    std::vector<uint8_t> work(bytes * static_cast<size_t>(cvt.len_mult));
    std::copy(data, data + bytes, work.begin());
    cvt.buf = work.data();
    if (cvt.len > 0 && SDL_ConvertAudio(&cvt) != 0)
        return false;
    size_t length = static_cast<size_t>(cvt.len_cvt);
    work.resize(length - length % outputFrameBytes);
    v.converted = std::move(work);
    return true;
}

void SdlAudio::freeChunks(int voice, Voice& v)
{
    if (voice < channels)
        Mix_HaltChannel(voice);
    if (v.chunk)
        Mix_FreeChunk(v.chunk);
    if (v.tail)
        Mix_FreeChunk(v.tail);
    v.chunk = nullptr;
    v.tail = nullptr;
}

// Without a device a voice keeps its samples only; its chunk is made when
// the mixer has a device again.
bool SdlAudio::createVoice(int voice, const SampleFormat& format, const uint8_t* data, size_t bytes)
{
    if (!open)
        return false;
    if (mixing && voice >= channels)
        channels = Mix_AllocateChannels(voice + 1);
    if (mixing && voice >= channels)
        return false;
    Voice& v = voices[voice];
    freeChunks(voice, v);
    v.format = format;
    if (!convert(v, data, bytes) || v.converted.empty()) {
        voices.erase(voice);
        return false;
    }
    if (!mixing)
        return true;
    v.chunk = Mix_QuickLoad_RAW(v.converted.data(), static_cast<Uint32>(v.converted.size()));
    if (!v.chunk) {
        voices.erase(voice);
        return false;
    }
    return true;
}

void SdlAudio::updateVoice(int voice, const uint8_t* data, size_t bytes)
{
    auto it = voices.find(voice);
    if (it == voices.end())
        return;
    Voice& v = it->second;
    freeChunks(voice, v);
    if (convert(v, data, bytes) && !v.converted.empty() && mixing)
        v.chunk = Mix_QuickLoad_RAW(v.converted.data(), static_cast<Uint32>(v.converted.size()));
}

void SdlAudio::playVoice(int voice, size_t offset)
{
    auto it = voices.find(voice);
    if (it == voices.end() || !it->second.chunk)
        return;
    Voice& v = it->second;
    Mix_HaltChannel(voice);
    if (v.tail) {
        Mix_FreeChunk(v.tail);
        v.tail = nullptr;
    }
    size_t sourceFrameBytes = static_cast<size_t>(v.format.channels * v.format.bitsPerSample / 8);
    size_t frame = offset / sourceFrameBytes * outputRate / static_cast<size_t>(v.format.rate);
    size_t start = std::min(frame * outputFrameBytes, v.converted.size());
    Mix_Chunk* chunk = v.chunk;
    if (start > 0) {
        if (start == v.converted.size())
            return;
        v.tail = Mix_QuickLoad_RAW(v.converted.data() + start, static_cast<Uint32>(v.converted.size() - start));
        chunk = v.tail;
    }
    if (chunk)
        Mix_PlayChannel(voice, chunk, 0);
}

void SdlAudio::stopVoice(int voice)
{
    if (voice < channels)
        Mix_HaltChannel(voice);
}

bool SdlAudio::voicePlaying(int voice)
{
    return voice < channels && Mix_Playing(voice) != 0;
}

void SdlAudio::destroyVoice(int voice)
{
    auto it = voices.find(voice);
    if (it == voices.end())
        return;
    freeChunks(voice, it->second);
    voices.erase(it);
}

// ---- The tune: fluidsynth behind the mixer's music hook ----

SdlAudio::~SdlAudio()
{
    // A program that ends without closing the device (exit() from a library)
    // still has the mixer's thread in the callbacks: stop it first.
    closeDevice();
    playback.reset();
    // A soundfont on a file that never answers must not keep the game from
    // ending: its thread is let go with the synthesizer it holds.
    if (renderer && !renderer->stop(std::chrono::seconds(2))) {
        static_cast<void>(renderer.release());
        return;
    }
    renderer.reset();
    if (settings)
        delete_fluid_settings(settings);
}

void SdlAudio::makeSynth()
{
    std::lock_guard<std::mutex> lock(musicLock);
    if (settings)
        return;
    settings = newSynthSettings(outputRate);
    if (!settings)
        return;
    // Without a soundfont the synthesizer still runs the tunes, silently,
    // so their ends come as they would.
    const auto makeSynthesizer = [this] {
        fluid_synth_t* made = new_fluid_synth(settings);
        if (made)
            useSoundfontFiles(settings, made);
        return made;
    };
    renderer = std::make_unique<TuneRenderer>(makeSynthesizer, soundfont, outputRate, renderedTuneFrames);
    playback = std::make_unique<TunePlayback>(*renderer);
}

long SdlAudio::renderedFrames()
{
    std::lock_guard<std::mutex> lock(musicLock);
    return rendering ? renderer->renderedFrames() : 0;
}

void SdlAudio::limitRenderedTunes(long frames)
{
    std::lock_guard<std::mutex> lock(musicLock);
    rendering = false;
    if (renderer)
        renderer->setLimit(frames);
}

void SdlAudio::dropPlayer(bool silenceAtOnce)
{
    if (player) {
        fluid_player_stop(player);
        delete_fluid_player(player);
        player = nullptr;
    }
    totalTicks = 0;
    // The synthesizer is the renderer's unless a tune plays live.
    if (!live)
        return;
    // A restart lets the last notes ring out under the new start; a stop or
    // a close silences them.
    if (synth && silenceAtOnce)
        fluid_synth_all_sounds_off(synth, -1);
    else if (synth)
        fluid_synth_all_notes_off(synth, -1);
}

void SdlAudio::renderMusic(void* self, Uint8* stream, int length)
{
    static_cast<SdlAudio*>(self)->render(stream, length);
}

void SdlAudio::render(Uint8* stream, int length)
{
    std::lock_guard<std::mutex> lock(musicLock);
    if (!live && rendering && renderer->tooLong())
        goLive();
    if (live || !playback) {
        renderLive(stream, length);
        return;
    }
    if (playback->mix(reinterpret_cast<int16_t*>(stream), length / outputFrameBytes))
        finished = true;
}

// A tune that outgrew the renderer goes on live from where it stands.
void SdlAudio::goLive()
{
    live = true;
    synth = renderer->synthesizer();
    resumeTick = renderer->tickAt(playback->position());
    const bool wasSounding = playback->sounding();
    playback->reset();
    if (wasSounding)
        playLive(false);
}

void SdlAudio::renderLive(Uint8* stream, int length)
{
    int frames = length / outputFrameBytes;
    // With no tune and no note left, and the reverb's tail let out, the
    // synthesizer rests: its effects cost as much as its notes.
    if (sounding || (synth && fluid_synth_get_active_voice_count(synth) > 0))
        restingFrames = 0;
    else if (restingFrames < outputRate)
        restingFrames += frames;
    if (!synth || restingFrames >= outputRate) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    fluid_synth_write_s16(synth, frames, stream, 0, 2, stream, 1, 2);
    if (!player || !sounding)
        return;
    // The tune is over at its last event; the synthesizer's own "done" comes
    // only once the last notes have died away, which would gap the loop.
    if (totalTicks <= 0)
        totalTicks = fluid_player_get_total_ticks(player);
    bool atLastEvent = totalTicks > 0 && fluid_player_get_current_tick(player) >= totalTicks;
    if (atLastEvent || fluid_player_get_status(player) == FLUID_PLAYER_DONE) {
        fluid_player_stop(player);
        sounding = false;
        finished = true;
    }
}

bool SdlAudio::openTune(const char*, const uint8_t* data, size_t bytes)
{
    std::lock_guard<std::mutex> lock(musicLock);
    dropPlayer(true);
    tune.assign(data, data + bytes);
    resumeTick = 0;
    sounding = false;
    finished = false;
    live = !renderer;
    synth = nullptr;
    rendering = false;
    if (renderer)
        playback->reset();
    return true;
}

void SdlAudio::playTune(bool fromStart)
{
    std::lock_guard<std::mutex> lock(musicLock);
    if (!renderer || tune.empty())
        return;
    finished = false;
    if (live) {
        playLive(fromStart);
        return;
    }
    // A tune is rendered when it is first played: a screen may open its
    // tune and never play it.
    if (!rendering) {
        renderer->render(tune);
        rendering = true;
    }
    playback->play(fromStart);
}

void SdlAudio::playLive(bool fromStart)
{
    if (fromStart || !player) {
        // A fresh player starts cleanly at tick 0.
        dropPlayer(false);
        player = new_fluid_player(synth);
        if (!player)
            return;
        if (fluid_player_add_mem(player, tune.data(), tune.size()) != FLUID_OK) {
            delete_fluid_player(player);
            player = nullptr;
            return;
        }
        if (!fromStart && resumeTick > 0)
            fluid_player_seek(player, resumeTick);
    } else if (!sounding) {
        fluid_player_seek(player, resumeTick);
    }
    fluid_player_play(player);
    sounding = true;
}

void SdlAudio::stopTune()
{
    std::lock_guard<std::mutex> lock(musicLock);
    if (!live) {
        playback->stop();
        return;
    }
    if (!player || !sounding)
        return;
    resumeTick = fluid_player_get_current_tick(player);
    fluid_player_stop(player);
    fluid_synth_all_sounds_off(synth, -1);
    sounding = false;
}

void SdlAudio::closeTune()
{
    std::lock_guard<std::mutex> lock(musicLock);
    dropPlayer(true);
    tune.clear();
    resumeTick = 0;
    sounding = false;
    finished = false;
    live = false;
    synth = nullptr;
    rendering = false;
    if (playback)
        playback->reset();
}

bool SdlAudio::tuneFinished()
{
    return finished;
}

SdlAudio& theBackend()
{
    static SdlAudio audio;
    return audio;
}

void followAudioDevice()
{
    theBackend().followDevice();
}

std::string findSoundfont()
{
    quietSynth();
    const char* setting = std::getenv("WOOLBLAST_SOUNDFONT");
    if (setting && isSoundfontFile(setting))
        return setting;
    // The system's default GM soundfont, as fluidsynth was built to know it.
    std::string systemDefault;
    if (fluid_settings_t* probe = new_fluid_settings()) {
        char* value = nullptr;
        if (fluid_settings_dupstr(probe, "synth.default-soundfont", &value) == FLUID_OK && value) {
            systemDefault = value;
            fluid_free(value);
        }
        delete_fluid_settings(probe);
    }
    if (isSoundfontFile(systemDefault))
        return systemDefault;
    for (const char* path : fallbackSoundfonts)
        if (isSoundfontFile(path))
            return path;
    return {};
}

} // namespace

AudioBackend* sdlAudioBackend()
{
    SdlAudio& audio = theBackend();
    static bool chosen = false;
    if (!chosen) {
        audio.soundfont = findSoundfont();
        chosen = true;
    }
    return &audio;
}

bool soundStillClosing()
{
    return mixerStillClosing();
}

const char* chosenSoundfont()
{
    return theBackend().soundfont.c_str();
}

bool synthesizerReady()
{
    return theBackend().synthReady();
}

void limitRenderedTunes(double seconds)
{
    theBackend().limitRenderedTunes(static_cast<long>(seconds * outputRate));
}

long renderedTuneFrames()
{
    return theBackend().renderedFrames();
}

} // namespace wb
