/*
 * Passes the game's sound calls to the page's JavaScript and turns its answers back into C++
 * bools. Each EM_JS function is a thin bridge called by one of WebAudio's overrides, so voices and
 * the tune live on the page and the C++ side holds no state. Sound data crosses as an address in
 * the program's memory with a byte count. A tune crosses as a name hashed from its bytes.
 */
#include "web_audio.h"

#include "tune_name.h"

#include <emscripten.h>

#include <string>

// The page's side, in site/page.js.
EM_JS(int, wb_page_open_audio, (), { return WoolblastPage.openAudio() ? 1 : 0; });
EM_JS(int, wb_page_create_voice, (int voice, int rate, int channels, int bits, const uint8_t* data, int bytes),
      { return WoolblastPage.createVoice(voice, rate, channels, bits, data, bytes) ? 1 : 0; });
EM_JS(void, wb_page_update_voice, (int voice, const uint8_t* data, int bytes),
      { WoolblastPage.updateVoice(voice, data, bytes); });
EM_JS(void, wb_page_play_voice, (int voice, int offset), { WoolblastPage.playVoice(voice, offset); });
EM_JS(void, wb_page_stop_voice, (int voice), { WoolblastPage.stopVoice(voice); });
EM_JS(int, wb_page_voice_playing, (int voice), { return WoolblastPage.voicePlaying(voice) ? 1 : 0; });
EM_JS(void, wb_page_destroy_voice, (int voice), { WoolblastPage.destroyVoice(voice); });
// UTF8ToString copies the name out of the program's memory during the call.
EM_JS(int, wb_page_open_tune, (const char* name), { return WoolblastPage.openTune(UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, wb_page_play_tune, (int fromStart), { WoolblastPage.playTune(fromStart != 0); });
EM_JS(void, wb_page_stop_tune, (), { WoolblastPage.stopTune(); });
EM_JS(void, wb_page_close_tune, (), { WoolblastPage.closeTune(); });
EM_JS(int, wb_page_tune_finished, (), { return WoolblastPage.tuneFinished() ? 1 : 0; });

namespace wb {
namespace {

// The page keeps the sounds and the tune; the device is the page's one
// audio context, kept open once made.
class WebAudio final : public AudioBackend {
  public:
    bool openDevice() override { return wb_page_open_audio() != 0; }
    void closeDevice() override {}

    bool createVoice(int voice, const SampleFormat& format, const uint8_t* data, size_t bytes) override
    {
        // The format is unpacked because a bridge takes plain numbers and addresses, not C++
        // objects.
        return wb_page_create_voice(voice, format.rate, format.channels, format.bitsPerSample, data,
                                    static_cast<int>(bytes)) != 0;
    }
    void updateVoice(int voice, const uint8_t* data, size_t bytes) override
    {
        wb_page_update_voice(voice, data, static_cast<int>(bytes));
    }
    void playVoice(int voice, size_t offset) override { wb_page_play_voice(voice, static_cast<int>(offset)); }
    void stopVoice(int voice) override { wb_page_stop_voice(voice); }
    bool voicePlaying(int voice) override { return wb_page_voice_playing(voice) != 0; }
    void destroyVoice(int voice) override { wb_page_destroy_voice(voice); }

    // The page looks the rendering up by the tune's name; one it cannot
    // find leaves the game playing on without music.
    bool openTune(const char*, const uint8_t* data, size_t bytes) override
    {
        // The temporary string lives until this whole expression ends, which covers the page's
        // reading of it. The first argument is ignored, so the same bytes give the same name
        // whatever the caller passes there.
        return wb_page_open_tune(tuneName(data, bytes).c_str()) != 0;
    }
    void playTune(bool fromStart) override { wb_page_play_tune(fromStart); }
    void stopTune() override { wb_page_stop_tune(); }
    void closeTune() override { wb_page_close_tune(); }
    bool tuneFinished() override { return wb_page_tune_finished() != 0; }
};

} // namespace

AudioBackend* webAudioBackend()
{
    // Made at the first call and kept to the program's end; callers share it and must not delete
    // it.
    static WebAudio backend;
    return &backend;
}

} // namespace wb
