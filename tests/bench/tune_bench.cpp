// What the mixer's thread pays for the tune in each device buffer: one
// block of a kept tune unpacked into the buffer, read on from the last, as
// in the game (cold: everything else the game does between two buffers has
// pushed the tune out of the caches first).
#include "sample_store.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int blockFrames = wb::SampleStore::blockFrames;
constexpr int blocks = 400;

// Two tones and a little noise on each channel: about as smooth as the
// synthesizer's tunes, so the store packs it at about their widths.
void putTune(wb::SampleStore& store)
{
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0, 30);
    std::vector<int16_t> block(blockFrames * 2);
    for (int b = 0; b < blocks; ++b) {
        for (int i = 0; i < blockFrames; ++i) {
            const double t = b * blockFrames + i;
            const double left = 8000 * std::sin(t * 0.031) + 3000 * std::sin(t * 0.173) + noise(random);
            block[2 * i] = static_cast<int16_t>(left);
            block[2 * i + 1] = static_cast<int16_t>(left * 0.8 + 1000 * std::sin(t * 0.05));
        }
        store.put(b, block.data());
    }
}

void readTuneBlock(benchmark::State& state)
{
    const bool cold = state.range(0) != 0;
    wb::SampleStore store(blocks * blockFrames);
    putTune(store);
    wb::SampleStore::Reader reader;
    std::vector<int16_t> buffer(blockFrames * 2);
    // Half the shared cache, and more pages than the address translations
    // hold: what a frame of the game's drawing goes through.
    std::vector<uint8_t> elsewhere(cold ? 16u << 20 : 0);
    long block = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < elsewhere.size(); i += 64)
            elsewhere[i] = static_cast<uint8_t>(elsewhere[i] + 1);
        const auto start = std::chrono::steady_clock::now();
        store.read(block * blockFrames, blockFrames, buffer.data(), reader);
        const auto took = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(buffer.data());
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        block = (block + 1) % blocks;
    }
}
BENCHMARK(readTuneBlock)->Arg(0)->ArgName("cold")->UseManualTime()->Unit(benchmark::kMicrosecond);
// Pushing the tune out takes a thousand times longer than reading it: a
// fixed count keeps the row to a few seconds.
BENCHMARK(readTuneBlock)->Arg(1)->ArgName("cold")->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace
