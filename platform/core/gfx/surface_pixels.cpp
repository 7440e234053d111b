#include "surface_pixels.h"

#include <utility>

namespace wb {

SurfacePixels::~SurfacePixels()
{
    os::unmapWatchedMemory(&watched_);
}

void SurfacePixels::allocate(size_t bytes)
{
    os::unmapWatchedMemory(&watched_);
    plain_.clear();
    size_ = bytes;
    if (!os::mapWatchedMemory(bytes, &watched_))
        plain_.assign(bytes, 0);
}

void SurfacePixels::takeHoldersWrites(std::vector<uint8_t>* written) const
{
    os::takeWrites(watched_, written);
}

void SurfacePixels::swap(SurfacePixels& other) noexcept
{
    std::swap(watched_, other.watched_);
    plain_.swap(other.plain_);
    std::swap(size_, other.size_);
}

} // namespace wb
