// A rendered tune's packed samples come back exactly as they were put, read
// from anywhere, whatever the signal: smooth, silent, or as wild as 16 bits
// allow.
#include "sample_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using wb::SampleStore;
// Every length here is a multiple of the store's own block, so the tests follow if that size
// changes.
constexpr int blockFrames = SampleStore::blockFrames;
constexpr int blocks = 6;

// Left and right of each frame.
using Signal = std::function<std::pair<int, int>(int frame)>;

struct Case {
    std::string name;
    Signal signal;
};

// Gives the samples interleaved, left at 2 * i and right at 2 * i + 1. The casts would change a
// value outside 16 bits, so a signal has to stay within -32768 to 32767.
std::vector<int16_t> samplesOf(const Signal& signal)
{
    std::vector<int16_t> samples(blocks * blockFrames * 2);
    for (int i = 0; i < blocks * blockFrames; ++i) {
        const auto [left, right] = signal(i);
        samples[2 * i] = static_cast<int16_t>(left);
        samples[2 * i + 1] = static_cast<int16_t>(right);
    }
    return samples;
}

// Puts whole blocks in ascending order. A frame is two samples, so block b starts at sample b *
// blockFrames * 2.
void putAll(SampleStore& store, const std::vector<int16_t>& samples)
{
    for (int b = 0; b < blocks; ++b)
        store.put(b, samples.data() + b * blockFrames * 2);
}

// The order matters: other tests pick Silence, Tones and Noise as entries 0, 1 and 3, so a new
// case belongs at the end.
std::vector<Case> cases()
{
    // The fixed seed gives the same noise on each call, so separate calls to cases() agree.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> any(-32768, 32767);
    std::vector<int> noise(blocks * blockFrames * 2);
    for (int& n : noise)
        n = any(random);
    return {
        {"Silence",
         [](int) {
             return std::pair{0, 0};
         }},
        {"Tones",
         [](int i) {
             return std::pair{static_cast<int>(12000 * std::sin(i * 0.0627)),
                              static_cast<int>(9000 * std::sin(i * 0.0411 + 1))};
         }},
        // The widest strays there are: both extremes in turn, the channels
        // opposed.
        {"Extremes",
         [](int i) {
             // Each channel jumps by 65535 from one frame to the next, a difference that does not
             // fit in 16 bits.
             return i % 2 ? std::pair{32767, -32768} : std::pair{-32768, 32767};
         }},
        {"Noise",
         [noise](int i) {
             // The lambda holds its own copy of the noise, because the returned case outlives the
             // local vector.
             return std::pair{noise[2 * i], noise[2 * i + 1]};
         }},
        {"LoudAfterSilence",
         [](int i) {
             return i < 700 ? std::pair{0, 0} : std::pair{-32768, 32767 - i % 3};
         }},
    };
}

TEST(SampleStore, GivesBackExactlyWhatWasPutFromAnywhere)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::vector<int16_t> samples = samplesOf(c.signal);
        SampleStore store(blocks * blockFrames);
        ASSERT_TRUE(store.usable());
        putAll(store, samples);
        // One reader serves all the reads below, so whatever it remembers from one is put to the
        // test by the next.
        SampleStore::Reader reader;
        std::vector<int16_t> all(samples.size());
        store.read(0, blocks * blockFrames, all.data(), reader);
        EXPECT_EQ(all, samples);
        // Within a block, across two and three, on from the last read, and
        // back again.
        for (const auto& [frame, count] : std::vector<std::pair<int, int>>{
                 {3, 100}, {500, 30}, {530, 1000}, {1530, 512}, {0, 1}, {blocks * blockFrames - 1, 1}}) {
            std::vector<int16_t> part(static_cast<size_t>(count) * 2);
            store.read(frame, count, part.data(), reader);
            EXPECT_TRUE(std::equal(part.begin(), part.end(), samples.begin() + frame * 2))
                << count << " frames from " << frame;
        }
    }
}

TEST(SampleStore, KeepsASmoothTuneInHalfItsSize)
{
    SampleStore store(blocks * blockFrames);
    putAll(store, samplesOf(cases()[1].signal));
    // A stereo frame of 16-bit samples takes 4 bytes unpacked, so the limit is 2 bytes a frame on
    // average.
    EXPECT_LT(store.packedEnd(blocks), blocks * blockFrames * 4u / 2);
    SampleStore silent(blocks * blockFrames);
    putAll(silent, samplesOf(cases()[0].signal));
    // Under 32 bytes a block on average, 192 for the six, however many frames a block has.
    EXPECT_LT(silent.packedEnd(blocks), blocks * 32u);
}

TEST(SampleStore, AReaderForgetsTheLastTuneOnARestart)
{
    SampleStore store(blocks * blockFrames);
    const std::vector<int16_t> tones = samplesOf(cases()[1].signal);
    const std::vector<int16_t> noise = samplesOf(cases()[3].signal);
    putAll(store, tones);
    SampleStore::Reader reader;
    std::vector<int16_t> part(200);
    store.read(10, 100, part.data(), reader);
    store.restart();
    putAll(store, noise);
    // The same frames as before the restart: a reader still holding the tones would return them
    // here.
    store.read(10, 100, part.data(), reader);
    EXPECT_TRUE(std::equal(part.begin(), part.end(), noise.begin() + 20));
    // Reading on block by block, where the next block starts is forgotten
    // too: the noise's blocks are laid out otherwise.
    std::vector<int16_t> block(blockFrames * 2);
    store.restart();
    putAll(store, tones);
    // Reading exactly block 0 leaves the reader at the start of block 1, where the read after the
    // restart goes on.
    store.read(0, blockFrames, block.data(), reader);
    store.restart();
    putAll(store, noise);
    store.read(blockFrames, blockFrames, block.data(), reader);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), noise.begin() + blockFrames * 2));
}

} // namespace
