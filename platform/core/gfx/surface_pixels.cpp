/*
 * Keeps a surface's pixels in one of two stores: a watched mapping, or a zeroed vector when no
 * mapping can be made. The choice is settled in allocate, after the old store is dropped. The page
 * calls hand the mapping straight to the os layer.
 */
#include "surface_pixels.h"

#include "os/memory.h"

#include <utility>

namespace wb {

SurfacePixels::~SurfacePixels()
{
    os::unmapWatchedMemory(&watched_);
}

void SurfacePixels::allocate(size_t bytes)
{
    os::unmapWatchedMemory(&watched_);
    // Cleared even if the mapping then succeeds, so an earlier fallback's pixels don't linger
    // beside it.
    plain_.clear();
    size_ = bytes;
    if (!os::mapWatchedMemory(bytes, &watched_))
        plain_.assign(bytes, 0);
}

void SurfacePixels::takeHoldersWrites(std::vector<uint8_t>* written) const
{
    os::takeWrites(watched_, written);
}

bool SurfacePixels::holdBack(size_t first, size_t count, os::MakeReady ready, void* context) const
{
    return os::holdBackFromOthers(watched_, first, count, ready, context);
}

void SurfacePixels::readyForHolders(size_t first, size_t count) const
{
    os::readyForOthers(watched_, first, count);
}

void SurfacePixels::swap(SurfacePixels& other) noexcept
{
    // What waits for the holders of one surface is not the other's.
    readyForHolders(0, watched_.size / os::pageSize());
    other.readyForHolders(0, other.watched_.size / os::pageSize());
    std::swap(watched_, other.watched_);
    plain_.swap(other.plain_);
    std::swap(size_, other.size_);
}

} // namespace wb
