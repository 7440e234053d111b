/*
 * Stands in for a sound device and a sequencer without making a sound: calls from the core are
 * written to text logs and change a small model of voices and one tune. One shared backend object
 * holds that state, and the free functions at the end read or steer it for a test. Voices end by
 * the core's clock, worked out when somebody asks, while a tune plays on until it is stopped,
 * closed, replaced or ended by finishTune. installAudio has to run first, as it connects the
 * backend and the command observer to the core.
 */
#include "headless_audio.h"

#include <mmsystem.h>

#include "audio_backend.h"
#include "sound/sound_control.h"

#include <algorithm>
#include <map>

namespace headless {
namespace {

// startedAt and lengthMs are set by playVoice and mean something only after it.
struct Voice {
    wb::SampleFormat format{};
    std::vector<uint8_t> samples;
    bool sounding = false;
    uint32_t startedAt = 0;
    uint32_t lengthMs = 0;
};

class HeadlessAudio final : public wb::AudioBackend {
  public:
    bool missing = false;
    bool deviceOpen = false;
    std::vector<std::string> sound;
    std::vector<std::string> music;
    std::vector<MciCommand> commands;
    std::map<int, Voice> voices;
    std::vector<uint8_t> tune;
    bool tuneSounding = false;
    bool tuneEnded = false;

    bool openDevice() override
    {
        // A refused open leaves no line in the log. Only this call checks the flag, so a device
        // already open stays open when it is set.
        if (missing)
            return false;
        deviceOpen = true;
        sound.push_back("open device");
        return true;
    }

    void closeDevice() override
    {
        deviceOpen = false;
        sound.push_back("close device");
    }

    bool createVoice(int voice, const wb::SampleFormat& format, const uint8_t* data, size_t bytes) override
    {
        Voice& v = voices[voice];
        // Starting from a blank voice stops a reused number from inheriting the old one's playing
        // state.
        v = Voice{};
        v.format = format;
        v.samples.assign(data, data + bytes);
        sound.push_back("create " + std::to_string(voice) + " " + std::to_string(format.rate) + "/" +
                        std::to_string(format.bitsPerSample) + "/" + std::to_string(format.channels) + " " +
                        std::to_string(bytes));
        return true;
    }

    // Leaves the start time and length alone, so a sounding voice still ends when playVoice said
    // it would, even if the new data is longer or shorter.
    void updateVoice(int voice, const uint8_t* data, size_t bytes) override
    {
        voices[voice].samples.assign(data, data + bytes);
        sound.push_back("update " + std::to_string(voice));
    }

    void playVoice(int voice, size_t offset) override
    {
        Voice& v = voices[voice];
        // Bytes for one sample on every channel: 16-bit stereo gives 2 * 16 / 8 = 4. A blank
        // format gives 0, which the next line must not divide by.
        size_t frameBytes = static_cast<size_t>(v.format.channels * v.format.bitsPerSample / 8);
        // Capping the offset at the size keeps the unsigned subtraction from wrapping to a huge
        // length when the offset lies past the end.
        size_t frames = frameBytes ? (v.samples.size() - std::min(offset, v.samples.size())) / frameBytes : 0;
        v.sounding = true;
        v.startedAt = timeGetTime();
        // Rounds up, so even one frame at 22050 Hz lasts 1 ms. At that rate 44100 bytes of 16-bit
        // stereo are 11025 frames, or 500 ms.
        v.lengthMs = v.format.rate ? static_cast<uint32_t>((frames * 1000 + v.format.rate - 1) / v.format.rate) : 0;
        sound.push_back("play " + std::to_string(voice) + " @" + std::to_string(offset));
    }

    void stopVoice(int voice) override
    {
        voices[voice].sounding = false;
        sound.push_back("stop " + std::to_string(voice));
    }

    bool voicePlaying(int voice) override
    {
        auto it = voices.find(voice);
        if (it == voices.end() || !it->second.sounding)
            return false;
        Voice& v = it->second;
        // Unsigned subtraction stays right when the 32-bit clock wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms. A voice that runs out is noticed here and logs no "stop" line.
        if (timeGetTime() - v.startedAt >= v.lengthMs)
            v.sounding = false;
        return v.sounding;
    }

    void destroyVoice(int voice) override
    {
        voices.erase(voice);
        sound.push_back("destroy " + std::to_string(voice));
    }

    bool openTune(const char* path, const uint8_t* data, size_t bytes) override
    {
        tune.assign(data, data + bytes);
        tuneSounding = false;
        tuneEnded = false;
        music.push_back(std::string("open ") + path + " " + std::to_string(bytes));
        return true;
    }

    // No position is kept, so fromStart changes only the logged line.
    void playTune(bool fromStart) override
    {
        tuneSounding = true;
        tuneEnded = false;
        music.push_back(fromStart ? "play from start" : "play resume");
    }

    // Leaves tuneEnded as it is: a tune stopped halfway does not count as finished.
    void stopTune() override
    {
        tuneSounding = false;
        music.push_back("stop");
    }

    void closeTune() override
    {
        tune.clear();
        tuneSounding = false;
        tuneEnded = false;
        music.push_back("close");
    }

    // Stays true once finishTune has set it, until a tune is opened, played or closed.
    bool tuneFinished() override { return tuneEnded; }
};

HeadlessAudio& backend()
{
    static HeadlessAudio audio;
    return audio;
}

void recordCommand(const char* command, HWND callback)
{
    backend().commands.push_back(MciCommand{command, callback});
}

} // namespace

void installAudio()
{
    wb::installAudioBackend(&backend());
    wb::observeMciCommands(recordCommand);
    wb::resetMusicDevices();
    backend().missing = false;
    backend().voices.clear();
    // Comes last, so lines logged by the steps above don't show up in the new run's logs.
    clearAudioLogs();
}

std::vector<std::string> soundLog()
{
    return backend().sound;
}

std::vector<std::string> musicLog()
{
    return backend().music;
}

std::vector<MciCommand> mciCommands()
{
    return backend().commands;
}

void clearAudioLogs()
{
    backend().sound.clear();
    backend().music.clear();
    backend().commands.clear();
}

std::vector<uint8_t> voiceSamples(int voice)
{
    // Uses find, since the index operator would create a voice just by being asked about it.
    auto it = backend().voices.find(voice);
    return it == backend().voices.end() ? std::vector<uint8_t>{} : it->second.samples;
}

bool voiceSounding(int voice)
{
    return backend().voicePlaying(voice);
}

std::vector<uint8_t> tuneBytes()
{
    return backend().tune;
}

bool tunePlaying()
{
    return backend().tuneSounding;
}

void finishTune()
{
    HeadlessAudio& audio = backend();
    // Only a playing tune can reach its end; a stopped one must not report itself finished.
    if (!audio.tuneSounding)
        return;
    audio.tuneSounding = false;
    audio.tuneEnded = true;
}

void setAudioDeviceMissing(bool missing)
{
    backend().missing = missing;
}

bool audioDeviceOpen()
{
    return backend().deviceOpen;
}

} // namespace headless
