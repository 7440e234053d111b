// The writes into a surface, counted, with where the last few fell: enough
// to tell whether a rectangle of it was written between two counts.
#pragma once

#include <wintypes.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace wb {

class WriteLog {
  public:
    uint64_t count() const { return count_; }
    void wrote(const RECT& area);
    // False when any write after `then` up to `now` may have touched the
    // area, or when they are too long ago to tell.
    bool untouchedBetween(uint64_t then, uint64_t now, const RECT& area) const;

  private:
    static constexpr size_t kept = 256;
    uint64_t count_ = 0;
    std::array<RECT, kept> areas_{}; // write n's area at n % kept
};

} // namespace wb
