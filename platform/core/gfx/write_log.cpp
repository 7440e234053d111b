/*
 * Stores each write's rectangle in a ring, then answers by testing those between two counts for
 * overlap.
 */
#include "write_log.h"

namespace wb {

void WriteLog::wrote(const RECT& area)
{
    ++count_;
    areas_[count_ % kept] = area;
}

bool WriteLog::untouchedBetween(uint64_t then, uint64_t now, const RECT& area) const
{
    if (then == now)
        return true;
    // After 300 writes the oldest count accepted is 45, so no slot read has been reused.
    if (then > now || now > count_ || count_ - then > kept - 1)
        return false;
    for (uint64_t n = then + 1; n <= now; ++n) {
        const RECT& written = areas_[n % kept];
        if (written.left < area.right && area.left < written.right && written.top < area.bottom &&
            area.top < written.bottom)
            return false;
    }
    return true;
}

} // namespace wb
