// The synthesizer's thread on its own: how far a tune is rendered, where
// its last event falls, and how a tune too long to keep is given up.
#include "tune_renderer.h"

#include "eventually.h"
#include "sound/midi_image.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int rate = 44100;
constexpr const char* soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

using soundtest::eventually;

class Renderer : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(access(soundfont, R_OK), 0) << "a General MIDI soundfont (timgm6mb-soundfont)";
        settings = new_fluid_settings();
        fluid_settings_setnum(settings, "synth.sample-rate", rate);
        start(soundfont);
    }

    void start(const char* font)
    {
        threadsBefore = threads();
        renderer = std::make_unique<wb::TuneRenderer>(makeSynth(), font, rate, 10L * rate);
    }

    void TearDown() override
    {
        renderer.reset();
        delete_fluid_settings(settings);
    }

    // Counts the synthesizers it makes.
    wb::TuneRenderer::SynthMaker makeSynth()
    {
        return [this] {
            ++synthsMade;
            return new_fluid_synth(settings);
        };
    }

    static int threads()
    {
        return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                              std::filesystem::directory_iterator{}));
    }

    int threadsBefore = 0;
    std::atomic<int> synthsMade{0};
    fluid_settings_t* settings = nullptr;
    std::unique_ptr<wb::TuneRenderer> renderer;
};

long loudSamples(const wb::TuneRenderer& renderer)
{
    std::vector<int16_t> samples(static_cast<size_t>(renderer.endFrame()) * 2);
    wb::SampleStore::Reader reader;
    renderer.readFrames(0, static_cast<int>(renderer.endFrame()), samples.data(), reader);
    long loud = 0;
    for (int16_t sample : samples)
        loud += std::abs(sample) > 64;
    return loud;
}

TEST_F(Renderer, RendersToTheLastEventThenItsRingOutAndKeepsIt)
{
    // Two seconds at 120 beats a minute.
    const auto tune = soundtest::smallTune(1920);
    renderer->render(tune);
    ASSERT_TRUE(eventually([&] { return renderer->tailEndFrame() >= 0; }));
    EXPECT_NEAR(renderer->endFrame(), 2 * rate, 512);
    EXPECT_GT(renderer->tailEndFrame(), renderer->endFrame());
    EXPECT_EQ(renderer->renderedFrames(), renderer->tailEndFrame());
    EXPECT_GT(loudSamples(*renderer), rate) << "the note sounds";

    const long rendered = renderer->renderedFrames();
    renderer->render(tune);
    EXPECT_EQ(renderer->renderedFrames(), rendered) << "the same tune is not rendered again";
    EXPECT_FALSE(renderer->tooLong());

    renderer->render(soundtest::smallTune(480));
    ASSERT_TRUE(eventually([&] { return renderer->tailEndFrame() >= 0; }));
    EXPECT_NEAR(renderer->endFrame(), rate / 2, 512) << "another tune replaces it";
}

// The synthesizer and its soundfont are made for a tune to render, given
// back once it is kept whole, and kept for a tune played live.
TEST_F(Renderer, MakesTheSynthesizerForEachTuneAndGivesItBackOnceTheTuneIsKept)
{
    EXPECT_EQ(renderer->synthesizer(), nullptr) << "none before a tune is rendered";
    EXPECT_EQ(synthsMade, 0);
    renderer->render(soundtest::smallTune(480));
    ASSERT_TRUE(eventually([&] { return renderer->idle(); }));
    ASSERT_GE(renderer->tailEndFrame(), 0);
    EXPECT_EQ(renderer->synthesizer(), nullptr);
    EXPECT_EQ(synthsMade, 1);

    renderer->render(soundtest::smallTune(960));
    ASSERT_TRUE(eventually([&] { return renderer->idle(); }));
    EXPECT_EQ(synthsMade, 2);
    EXPECT_NEAR(renderer->endFrame(), rate, 512);
    EXPECT_GT(loudSamples(*renderer), rate / 2) << "the soundfont is loaded again";
    EXPECT_EQ(renderer->synthesizer(), nullptr);

    renderer->setLimit(rate / 2);
    renderer->render(soundtest::smallTune(960));
    ASSERT_TRUE(eventually([&] { return renderer->tooLong(); }));
    ASSERT_TRUE(eventually([&] { return renderer->idle(); }));
    EXPECT_EQ(synthsMade, 3);
    EXPECT_NE(renderer->synthesizer(), nullptr) << "lent to the live playing";
}

// The soundfont loads on the renderer's one thread, with no team of helpers
// left idling; the pages past a shorter tune go back to the system.
TEST_F(Renderer, KeepsOneThreadAndGivesBackWhatAShorterTuneLeaves)
{
    const long page = sysconf(_SC_PAGESIZE);
    const long blockFrames = wb::SampleStore::blockFrames;
    // The page of the packed bytes `past` bytes after the block of this frame.
    const auto resident = [&](long frame, long past = 0) {
        const wb::SampleStore& store = *renderer->samples();
        const auto byte = reinterpret_cast<uintptr_t>(store.packed() + store.packedEnd(frame / blockFrames) + past);
        const auto at = byte / page * page;
        unsigned char in = 0;
        EXPECT_EQ(mincore(reinterpret_cast<void*>(at), static_cast<size_t>(page), &in), 0);
        return (in & 1) != 0;
    };
    renderer->render(soundtest::smallTune(1920));
    ASSERT_TRUE(eventually([&] { return renderer->tailEndFrame() >= 0; }));
    EXPECT_TRUE(resident(rate * 3 / 2));
    renderer->render(soundtest::smallTune(480));
    ASSERT_TRUE(eventually([&] { return renderer->tailEndFrame() >= 0; }));
    EXPECT_TRUE(resident(rate / 4));
    EXPECT_FALSE(resident(renderer->tailEndFrame(), page));
    EXPECT_EQ(threads(), threadsBefore + 1);
}

TEST_F(Renderer, GivesUpATuneLongerThanTheLimitAndMapsFramesToTicks)
{
    renderer->setLimit(rate);
    renderer->render(soundtest::smallTune(1920));
    ASSERT_TRUE(eventually([&] { return renderer->tooLong(); }));
    EXPECT_EQ(renderer->endFrame(), -1);
    EXPECT_EQ(renderer->tailEndFrame(), -1);
    EXPECT_LE(renderer->renderedFrames(), rate);
    // 960 ticks a second; a frame's tick is its chunk's, which the player
    // tells a chunk late: within two chunks, 24 ticks, of the frame's own.
    EXPECT_EQ(renderer->tickAt(0), 0);
    EXPECT_NEAR(renderer->tickAt(rate / 2), 480, 24);
    EXPECT_NEAR(renderer->tickAt(rate - 600), 947, 24);
    EXPECT_EQ(renderer->tickAt(10L * rate), renderer->tickAt(rate - 1)) << "past the last chunk: its tick";
}

TEST_F(Renderer, WithoutASoundfontATuneStillEndsOnTimeAndKeepsNoSamples)
{
    start("");
    renderer->render(soundtest::smallTune(1920));
    ASSERT_TRUE(eventually([&] { return renderer->tailEndFrame() >= 0; }));
    EXPECT_NEAR(renderer->endFrame(), 2 * rate, 512);
    EXPECT_FALSE(renderer->keepsSamples());
}

// A soundfont whose opening never returns (a pipe nobody writes stands for a
// stalled network file): stopping gives up on the thread in bounded time.
TEST_F(Renderer, StoppingDoesNotWaitForASoundfontThatNeverOpens)
{
    renderer.reset();
    const std::string fifo = ::testing::TempDir() + "woolblast-stalled.sf2";
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto* stuck = new wb::TuneRenderer(makeSynth(), fifo, rate, 10L * rate);
    stuck->render(soundtest::smallTune());
    usleep(100000);
    ASSERT_FALSE(stuck->ready()) << "the opening should still be waiting";
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_FALSE(stuck->stop(std::chrono::milliseconds(200)));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));

    // Let the opening return, so the thread is done with the settings before
    // the fixture deletes them; the renderer itself stays, as it must.
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    close(writer);
    EXPECT_TRUE(eventually([&] { return stuck->ready(); }));
    unlink(fifo.c_str());
    static std::vector<wb::TuneRenderer*> keptToTheEnd;
    keptToTheEnd.push_back(stuck);
}

} // namespace
