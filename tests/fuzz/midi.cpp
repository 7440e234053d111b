// A tune on any bytes, as the game reads one: the sequencer's check on an
// exactly sized copy, the temporary file opened through MCI (which must
// accept exactly what the check accepts), and, for a tune that passes, the
// SDL backend's renderer finding its end and mapping frames to ticks.
#include "fuzz/support/scratch_folder.h"
#include "headless.h"
#include "sound/midi_file.h"
#include "tune_renderer.h"

#include <fluidsynth.h>
#include <mmsystem.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int rate = 22050;
std::string folder;
fluid_settings_t* settings;
volatile long sink;

void check(bool holds, int line = __builtin_LINE())
{
    if (!holds) {
        std::fprintf(stderr, "midi.cpp:%d does not hold\n", line);
        __builtin_trap();
    }
}

bool openedThroughMci(const uint8_t* data, size_t size)
{
    const std::string path = folder + "/~is0000.TMP";
    FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr);
    if (size)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
    const std::string open = "open \"" + path + "\" type sequencer alias bground";
    const bool opened = mciSendStringA(open.c_str(), nullptr, 0, nullptr) == 0;
    if (opened) {
        check(mciSendStringA("play bground from 0", nullptr, 0, nullptr) == 0);
        check(mciSendStringA("stop bground", nullptr, 0, nullptr) == 0);
    }
    mciSendStringA("close all", nullptr, 0, nullptr);
    return opened;
}

// Two seconds at most are kept; a longer tune is given up as too long.
void render(const uint8_t* data, size_t size)
{
    wb::TuneRenderer renderer([] { return new_fluid_synth(settings); }, "", rate, 2L * rate);
    renderer.render(std::vector<uint8_t>(data, data + size));
    // Two silent seconds take milliseconds to render.
    while (!renderer.idle())
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    const long rendered = renderer.renderedFrames();
    if (renderer.tailEndFrame() >= 0) {
        check(renderer.endFrame() >= 0 && renderer.endFrame() <= renderer.tailEndFrame());
        check(renderer.tailEndFrame() <= rendered);
    }
    // The map holds what the player said at each chunk, which need not grow
    // (a damaged tune may jump back); asked anywhere, it stays in bounds.
    for (long frame = -512; frame <= rendered + 1024; frame += 256)
        sink = sink + renderer.tickAt(frame);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    folder = fuzz::makeScratchFolder("midi");
    headless::install();
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
    settings = new_fluid_settings();
    check(settings != nullptr);
    fluid_settings_setnum(settings, "synth.sample-rate", rate);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    // An exactly sized copy, so any read past the end is caught.
    auto image = std::make_unique<uint8_t[]>(size ? size : 1);
    if (size)
        std::memcpy(image.get(), input, size);
    const bool standard = wb::isStandardMidiFile(image.get(), size);
    check(openedThroughMci(image.get(), size) == standard);
    if (standard)
        render(image.get(), size);
    return 0;
}
