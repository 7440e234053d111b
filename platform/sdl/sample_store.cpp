#include "sample_store.h"

#include "os/memory.h"

#include <algorithm>
#include <cstring>

namespace wb {
namespace {

constexpr int groupFrames = 64;
constexpr int groups = SampleStore::blockFrames / groupFrames;
// A stray is at most 4 × 65535 (the difference channel spans 17 bits):
// 19 bits once folded to unsigned.
constexpr int widestStray = 19;
constexpr size_t headerBytes = 4 * sizeof(int16_t) + 2 * groups;
// The header is 24 bytes, 8 for the first two frames and 16 for the widths, so the worst block
// takes 24 + 2432 = 2456 bytes, more than the 2048 of its raw samples. The mapping has room for
// that in every block.
constexpr size_t widestBlockBytes = headerBytes + (SampleStore::blockFrames * 2 * widestStray + 7) / 8;

// Small strays of either sign become small unsigned numbers: 0, -1, 1, -2 ...
uint32_t fold(int32_t stray)
{
    // The right shift spreads the sign bit over the whole word, so a negative stray has its
    // doubled bits flipped: -3 becomes 5, while 3 becomes 6.
    return (static_cast<uint32_t>(stray) << 1) ^ static_cast<uint32_t>(stray >> 31);
}

int32_t unfold(uint32_t folded)
{
    return static_cast<int32_t>(folded >> 1) ^ -static_cast<int32_t>(folded & 1);
}

int widthOf(uint32_t largest)
{
    int width = 0;
    // Zero gives width 0, so a group without strays costs no bits beyond its header byte; 5 gives
    // width 3.
    while (largest >> width)
        ++width;
    return width;
}

// How far each sample strays from the line through the two before it; the
// first two are kept as they are.
void strays(const int32_t* channel, uint32_t* out)
{
    out[0] = out[1] = 0;
    for (int i = 2; i < SampleStore::blockFrames; ++i)
        out[i] = fold(channel[i] - 2 * channel[i - 1] + channel[i - 2]);
}

class BitWriter {
  public:
    explicit BitWriter(uint8_t* out) : out(out) {}
    void put(uint32_t value, int width)
    {
        // Fewer than 8 bits are left from the last call, so 19 more fit. Earlier values sit in the
        // lower bits, the order in which take hands them out.
        pending |= static_cast<uint64_t>(value) << count;
        count += width;
        while (count >= 8) {
            *out++ = static_cast<uint8_t>(pending);
            pending >>= 8;
            count -= 8;
        }
    }
    uint8_t* finish()
    {
        if (count > 0)
            *out++ = static_cast<uint8_t>(pending);
        return out;
    }

  private:
    uint8_t* out;
    uint64_t pending = 0;
    int count = 0;
};

// Eight bytes from `in` on, the first the lowest.
uint64_t littleEndianWord(const uint8_t* in)
{
    uint64_t word;
    std::memcpy(&word, in, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

// The `width` bits from bit `at` on: one load, whatever the width, so the
// two channels of a group are read side by side without a branch. It reads
// up to seven bytes past the last bit, which the mapping always has.
uint32_t bitsAt(const uint8_t* in, size_t at, int width)
{
    const uint64_t word = littleEndianWord(in + at / 8) >> (at % 8);
    return static_cast<uint32_t>(word & ((uint64_t{1} << width) - 1));
}

} // namespace

SampleStore::SampleStore(long capacityFrames) : blocks((capacityFrames + blockFrames - 1) / blockFrames)
{
    // Mapped, not allocated: pages cost memory only once blocks reach them.
    const size_t startBytes = static_cast<size_t>(blocks + 1) * sizeof(size_t);
    mappedSize = startBytes + static_cast<size_t>(blocks) * widestBlockBytes + sizeof(uint64_t);
    void* pages = os::mapPages(mappedSize);
    if (!pages)
        return;
    starts = static_cast<size_t*>(pages);
    bytes = static_cast<uint8_t*>(pages) + startBytes;
}

SampleStore::~SampleStore()
{
    if (starts)
        os::unmapPages(starts, mappedSize);
}

void SampleStore::put(long block, const int16_t* frames)
{
    if (!bytes || block >= blocks)
        return;
    int32_t left[blockFrames];
    int32_t difference[blockFrames];
    for (int i = 0; i < blockFrames; ++i) {
        left[i] = frames[2 * i];
        difference[i] = frames[2 * i + 1] - frames[2 * i];
    }
    uint32_t leftStrays[blockFrames];
    uint32_t differenceStrays[blockFrames];
    strays(left, leftStrays);
    strays(difference, differenceStrays);

    if (block == 0)
        starts[0] = 0;
    uint8_t* out = bytes + starts[block];
    std::memcpy(out, frames, 4 * sizeof(int16_t));
    uint8_t* widths = out + 4 * sizeof(int16_t);
    BitWriter writer(out + headerBytes);
    for (int g = 0; g < groups; ++g) {
        const uint32_t* channels[] = {leftStrays + g * groupFrames, differenceStrays + g * groupFrames};
        for (int c = 0; c < 2; ++c) {
            const int width = widthOf(*std::max_element(channels[c], channels[c] + groupFrames));
            widths[2 * g + c] = static_cast<uint8_t>(width);
            for (int i = 0; i < groupFrames; ++i)
                writer.put(channels[c][i], width);
        }
    }
    starts[block + 1] = static_cast<size_t>(writer.finish() - bytes);
}

// Each sample is the line through the two before it plus its stray: the
// slope from one sample to the next changes by the stray. The left channel
// and the difference are undone together, a group at a time, straight into
// the frames.
size_t SampleStore::unpack(size_t start, int16_t* frames) const
{
    const uint8_t* in = bytes + start;
    int16_t first[4];
    std::memcpy(first, in, sizeof first);
    const uint8_t* widths = in + sizeof first;
    const uint8_t* packedStrays = in + headerBytes;
    std::memcpy(frames, first, sizeof first);
    int32_t left = first[2];
    int32_t leftSlope = first[2] - first[0];
    int32_t difference = first[3] - first[2];
    int32_t differenceSlope = difference - (first[1] - first[0]);
    size_t at = 0;
    for (int g = 0; g < groups; ++g) {
        const int leftWidth = widths[2 * g];
        const int differenceWidth = widths[2 * g + 1];
        size_t leftAt = at;
        size_t differenceAt = at + groupFrames * static_cast<size_t>(leftWidth);
        at = differenceAt + groupFrames * static_cast<size_t>(differenceWidth);
        int i = g * groupFrames;
        const int end = i + groupFrames;
        // The first two frames are kept as they are; their strays are
        // packed as zeros.
        if (g == 0) {
            leftAt += 2 * static_cast<size_t>(leftWidth);
            differenceAt += 2 * static_cast<size_t>(differenceWidth);
            i = 2;
        }
        for (; i < end; ++i) {
            leftSlope += unfold(bitsAt(packedStrays, leftAt, leftWidth));
            differenceSlope += unfold(bitsAt(packedStrays, differenceAt, differenceWidth));
            leftAt += static_cast<size_t>(leftWidth);
            differenceAt += static_cast<size_t>(differenceWidth);
            left += leftSlope;
            difference += differenceSlope;
            frames[2 * i] = static_cast<int16_t>(left);
            frames[2 * i + 1] = static_cast<int16_t>(left + difference);
        }
    }
    return start + headerBytes + (at + 7) / 8;
}

// Reading on, a block starts where the one before it ended.
void SampleStore::unpackFor(Reader& reader, long block, int16_t* frames) const
{
    const size_t start = reader.next == block ? reader.nextStart : starts[block];
    reader.nextStart = unpack(start, frames);
    reader.next = block + 1;
}

void SampleStore::releaseAfter(long kept)
{
    if (!bytes)
        return;
    const size_t page = os::pageSize();
    const auto base = reinterpret_cast<uintptr_t>(bytes);
    const uintptr_t from = (base + starts[std::clamp(kept, 0L, blocks)] + page - 1) / page * page;
    const uintptr_t end = reinterpret_cast<uintptr_t>(starts) + mappedSize;
    if (from < end)
        os::discardPages(reinterpret_cast<void*>(from), end - from);
}

void SampleStore::read(long frame, int count, int16_t* out, Reader& reader) const
{
    const unsigned now = generation.load(std::memory_order_acquire);
    if (reader.generation != now) {
        reader.generation = now;
        reader.block = -1;
        reader.next = -1;
    }
    while (count > 0) {
        const long block = frame / blockFrames;
        const int offset = static_cast<int>(frame % blockFrames);
        // A whole block goes straight where it is wanted.
        if (offset == 0 && count >= blockFrames) {
            unpackFor(reader, block, out);
            out += blockFrames * 2;
            frame += blockFrames;
            count -= blockFrames;
            continue;
        }
        if (reader.block != block) {
            unpackFor(reader, block, reader.frames);
            reader.block = block;
        }
        const int taken = std::min(count, blockFrames - offset);
        std::memcpy(out, reader.frames + offset * 2, static_cast<size_t>(taken) * 2 * sizeof(int16_t));
        out += taken * 2;
        frame += taken;
        count -= taken;
    }
}

} // namespace wb
