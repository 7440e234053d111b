// Kernels built for AVX2 beside the baseline ones, taken where the
// processor runs it.
#pragma once

namespace wb {

// The baseline kernels even where wider ones would be taken, so tests can
// check both on one processor.
inline bool baselineKernelsOnly = false;

} // namespace wb

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#define WB_AVX2_KERNELS 1

namespace wb {

inline bool takeAvx2Kernels()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has && !baselineKernelsOnly;
}

} // namespace wb
#endif
