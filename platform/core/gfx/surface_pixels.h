// A surface's pixels. Where the system can, they are also seen through a
// second view for lock holders, whose writes are then known page by page.
#pragma once

#include "os/write_watch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wb {

class SurfacePixels {
  public:
    SurfacePixels() = default;
    SurfacePixels(const SurfacePixels&) = delete;
    SurfacePixels& operator=(const SurfacePixels&) = delete;
    SurfacePixels(SurfacePixels&& other) noexcept { swap(other); }
    SurfacePixels& operator=(SurfacePixels&& other) noexcept
    {
        swap(other);
        return *this;
    }
    ~SurfacePixels();

    // Zeroed.
    void allocate(size_t bytes);
    uint8_t* data() { return watched_.own ? watched_.own : plain_.data(); }
    const uint8_t* data() const { return watched_.own ? watched_.own : plain_.data(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t* begin() { return data(); }
    uint8_t* end() { return data() + size_; }
    const uint8_t* begin() const { return data(); }
    const uint8_t* end() const { return data() + size_; }

    // What a lock hands out: the same pixels.
    uint8_t* forHolders() { return watched_.own ? watched_.others : plain_.data(); }
    bool holdersWatched() const { return watched_.own != nullptr; }
    // The pages holders wrote since the last call (one entry a page of
    // `pageSize` bytes from data(), non-zero where written).
    void takeHoldersWrites(std::vector<uint8_t>* written) const;

    // Pages held back from holders until `ready` has drawn them (see
    // os::holdBackFromOthers); false when they cannot be.
    bool holdBack(size_t first, size_t count, os::MakeReady ready, void* context) const;
    void readyForHolders(size_t first, size_t count) const;

    void swap(SurfacePixels& other) noexcept;

  private:
    os::WatchedMemory watched_;
    std::vector<uint8_t> plain_;
    size_t size_ = 0;
};

inline void swap(SurfacePixels& a, SurfacePixels& b) noexcept
{
    a.swap(b);
}

} // namespace wb
