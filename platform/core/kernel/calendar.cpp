/*
 * Turns the backend's calendar seconds into a FILETIME counted from 1601.
 */
#include "video_backend.h"

#include <windows.h>

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t epochDifference = 11644473600;

} // namespace

void GetSystemTimeAsFileTime(LPFILETIME time)
{
    // FILETIME counts intervals of 100 nanoseconds, ten million to a second.
    uint64_t intervals = uint64_t(wb::videoBackend().calendarSeconds() + epochDifference) * 10000000u;
    time->dwLowDateTime = DWORD(intervals);
    time->dwHighDateTime = DWORD(intervals >> 32);
}
