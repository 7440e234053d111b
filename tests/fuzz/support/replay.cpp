// Runs a fuzz target without libFuzzer: over every seed in the folders named
// on the command line, then over a fixed number of pseudo-random mutations
// of each, the same ones on every run. Each input sits in a buffer of exactly
// its size, so the sanitizers see any read past its end.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

constexpr int mutationsPerSeed = 5000;

using Bytes = std::vector<uint8_t>;

// splitmix64: small, and the same sequence everywhere.
struct Random {
    uint64_t state;
    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t below(size_t limit) { return limit == 0 ? 0 : size_t(next() % limit); }
};

void run(const Bytes& input)
{
    std::unique_ptr<uint8_t[]> exact(new uint8_t[input.size() ? input.size() : 1]);
    std::copy(input.begin(), input.end(), exact.get());
    LLVMFuzzerTestOneInput(exact.get(), input.size());
}

// Sizes, offsets and counts are where parsers go wrong: favour their edges.
void mutate(Bytes& bytes, Random& random)
{
    static const uint32_t edges[] = {0,      1,      0x7F,       0x80,       0xFF,      0x7FFF,
                                     0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    switch (random.below(bytes.empty() ? 1 : 6)) {
    case 0:
        bytes.insert(bytes.begin() + long(random.below(bytes.size() + 1)), uint8_t(random.next()));
        break;
    case 1:
        bytes[random.below(bytes.size())] ^= uint8_t(1u << random.below(8));
        break;
    case 2:
        bytes[random.below(bytes.size())] = uint8_t(random.next());
        break;
    case 3: {
        uint32_t value = edges[random.below(std::size(edges))];
        size_t at = random.below(bytes.size());
        for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
            bytes[at + i] = uint8_t(value >> (8 * i));
        break;
    }
    case 4:
        bytes.resize(random.below(bytes.size()));
        break;
    default: {
        size_t from = random.below(bytes.size());
        size_t length = std::min<size_t>(random.below(64) + 1, bytes.size() - from);
        Bytes piece(bytes.begin() + long(from), bytes.begin() + long(from + length));
        bytes.insert(bytes.begin() + long(random.below(bytes.size() + 1)), piece.begin(), piece.end());
        break;
    }
    }
}

std::vector<std::filesystem::path> seedFiles(int count, char** folders)
{
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < count; ++i) {
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(folders[i], missing)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> seeds = seedFiles(argc - 1, argv + 1);
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds in the folders given\n");
        return 1;
    }
    run(Bytes());
    Random random{0x5EED};
    for (const auto& seed : seeds) {
        std::ifstream in(seed, std::ios::binary);
        Bytes original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        run(original);
        for (int i = 0; i < mutationsPerSeed; ++i) {
            Bytes bytes = original;
            for (size_t steps = random.below(4) + 1; steps > 0; --steps)
                mutate(bytes, random);
            run(bytes);
        }
    }
    std::printf("%zu seeds, %d mutations each\n", seeds.size(), mutationsPerSeed);
    return 0;
}
