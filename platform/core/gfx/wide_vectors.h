// Kernels built for AVX2 beside the baseline ones, taken where the
// processor runs it.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#define WB_AVX2_KERNELS 1

namespace wb {

inline bool processorHasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

} // namespace wb
#endif
