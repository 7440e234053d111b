// Every benchmark's large buffers come straight from the system, whatever
// ran before it. glibc otherwise raises its threshold for that once a large
// block is freed, so a later benchmark's buffers land in the heap at other
// offsets within their pages; a row copy's speed can depend on how source
// and destination sit against each other (the C library's rep movsb for
// 2,560-byte rows, on some processors), which made a row's figure depend on
// the rows before it.
#include <malloc.h>

namespace {

[[maybe_unused]] const bool fixedThreshold = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;

} // namespace
