// A rendered tune's stereo samples, kept packed without loss: a tune of
// the synthesizer's is smooth, so each sample is told by how far it strays
// from the line through the two before it, and those small numbers are
// packed at the width the largest of each 64 needs. The right channel is
// kept as its difference from the left, which is smaller still. Half the
// memory of the samples themselves, unpacked a block at a time as played.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace wb {

class SampleStore {
  public:
    // Frames a block: packed and unpacked whole.
    static constexpr int blockFrames = 512;

    // The block a reader unpacked last, kept so that reading on from there
    // unpacks each block once, and where the block after the last it
    // unpacked starts, so that reading on needs no look-up. A read of a whole
    // block unpacks it straight into the caller's frames instead.
    struct Reader {
        unsigned generation = 0;
        long block = -1;
        long next = -1;
        size_t nextStart = 0;
        int16_t frames[blockFrames * 2];
    };

    // Room for `capacityFrames` frames; memory is taken only as blocks are
    // put.
    explicit SampleStore(long capacityFrames);
    ~SampleStore();
    SampleStore(const SampleStore&) = delete;
    SampleStore& operator=(const SampleStore&) = delete;

    bool usable() const { return bytes != nullptr; }
    // Blocks are put from 0 on, in order; a new tune starts from 0 again,
    // and what readers have unpacked of the old one is forgotten.
    void restart() { generation.fetch_add(1, std::memory_order_release); }
    void put(long block, const int16_t* frames);
    // The memory past the first `blocks` blocks goes back to the system.
    void releaseAfter(long blocks);
    // `count` frames from `frame` on, all of them put, into `out`.
    void read(long frame, int count, int16_t* out, Reader& reader) const;

    // The packed bytes, and where the first `blocks` of them end.
    const uint8_t* packed() const { return bytes; }
    size_t packedEnd(long blocks) const { return starts[blocks]; }

  private:
    void unpackFor(Reader& reader, long block, int16_t* frames) const;
    // The block at `start` into `frames`; where the next block starts.
    size_t unpack(size_t start, int16_t* frames) const;

    const long blocks;
    size_t mappedSize = 0;
    uint8_t* bytes = nullptr;
    size_t* starts = nullptr; // blocks + 1 offsets into bytes, mapped with them
    std::atomic<unsigned> generation{1};
};

} // namespace wb
