// Renders a tune for the page ahead of time, the way the game renders it
// natively: the same synthesizer settings and soundfont, played to its last
// event, then let go and rung out. Writes NAME.pcm (raw 16-bit stereo,
// little-endian, for the encoder) and NAME.json (where the last event falls, where the ring-out ends) into the
// folder, NAME being what the page looks the tune up by, and prints NAME.
//   wb_render_tune TUNE.mid SOUNDFONT FOLDER
#include "synth_settings.h"
#include "tune_name.h"

#include <fluidsynth.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// As the game's own synthesizer: its rate and its steps.
constexpr int rate = 44100;
constexpr int chunkFrames = 512;
// The longest tune the game keeps rendered; and the ring-out after the last
// event: the notes' release and the reverb, at most 3 s, ended 0.5 s after
// the last voice stops.
constexpr long limitFrames = 180L * rate;
constexpr long ringOutFrames = 3L * rate;
constexpr long reverbFrames = rate / 2;

void quiet(int, const char*, void*) {}

struct Render {
    std::vector<int16_t> samples; // interleaved stereo
    long end = -1;                // the frame of the last event
};

bool render(fluid_synth_t* synth, const std::vector<uint8_t>& midi, Render& out)
{
    fluid_player_t* player = new_fluid_player(synth);
    if (!player)
        return false;
    if (fluid_player_add_mem(player, midi.data(), midi.size()) != FLUID_OK || fluid_player_play(player) != FLUID_OK) {
        delete_fluid_player(player);
        return false;
    }
    int16_t chunk[chunkFrames * 2];
    long frames = 0;
    long quietSince = -1;
    int totalTicks = 0;
    for (;;) {
        if (out.end < 0 && frames + chunkFrames > limitFrames)
            break;
        if (out.end >= 0 && frames - out.end >= ringOutFrames)
            break;
        fluid_synth_write_s16(synth, chunkFrames, chunk, 0, 2, chunk, 1, 2);
        out.samples.insert(out.samples.end(), chunk, chunk + chunkFrames * 2);
        frames += chunkFrames;
        if (out.end < 0) {
            // The player's own "done" comes once the last notes have died
            // away; the loop must not gain that gap.
            if (totalTicks <= 0)
                totalTicks = fluid_player_get_total_ticks(player);
            if ((totalTicks > 0 && fluid_player_get_current_tick(player) >= totalTicks) ||
                fluid_player_get_status(player) == FLUID_PLAYER_DONE) {
                fluid_player_stop(player);
                fluid_synth_all_notes_off(synth, -1);
                out.end = frames;
            }
        } else if (fluid_synth_get_active_voice_count(synth) == 0) {
            if (quietSince < 0)
                quietSince = frames;
            if (frames - quietSince >= reverbFrames)
                break;
        }
    }
    fluid_player_stop(player);
    delete_fluid_player(player);
    return out.end >= 0;
}

bool writeSamples(const std::string& path, const std::vector<int16_t>& samples)
{
    std::ofstream file(path, std::ios::binary);
    for (const int16_t sample : samples) {
        const char bytes[2] = {static_cast<char>(sample & 0xFF), static_cast<char>((sample >> 8) & 0xFF)};
        file.write(bytes, 2);
    }
    return static_cast<bool>(file);
}

bool writeTimes(const std::string& path, const Render& r)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    const long tail = static_cast<long>(r.samples.size() / 2);
    std::fprintf(file, "{\"rate\": %d, \"end\": %ld, \"tail\": %ld}\n", rate, r.end, tail);
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s TUNE.mid SOUNDFONT FOLDER\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> midi{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in || midi.empty()) {
        std::fprintf(stderr, "%s: cannot read the tune\n", argv[1]);
        return 1;
    }
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, quiet, nullptr);
    fluid_settings_t* settings = wb::newSynthSettings(rate);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (!synth || fluid_synth_sfload(synth, argv[2], 1) == FLUID_FAILED) {
        std::fprintf(stderr, "%s: cannot load the soundfont\n", argv[2]);
        return 1;
    }
    Render result;
    const bool rendered = render(synth, midi, result);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    if (!rendered) {
        std::fprintf(stderr, "%s: not a tune the synthesizer plays, or longer than %ld s\n", argv[1],
                     limitFrames / rate);
        return 1;
    }
    const std::string name = wb::tuneName(midi.data(), midi.size());
    const std::string base = std::string(argv[3]) + "/" + name;
    if (!writeSamples(base + ".pcm", result.samples) || !writeTimes(base + ".json", result)) {
        std::fprintf(stderr, "%s: cannot write the rendering\n", base.c_str());
        return 1;
    }
    std::printf("%s\n", name.c_str());
    return 0;
}
