// The pixel kernels in each choice in turn: the widest this processor runs,
// then the baseline ones, so one machine checks both.
#pragma once

#include "gfx/wide_vectors.h"

namespace gfxtest {

constexpr bool baselineChoices[] = {false, true};

class KernelChoice {
  public:
    explicit KernelChoice(bool baseline) { wb::baselineKernelsOnly = baseline; }
    ~KernelChoice() { wb::baselineKernelsOnly = false; }
    KernelChoice(const KernelChoice&) = delete;
    KernelChoice& operator=(const KernelChoice&) = delete;
};

inline const char* kernelName(bool baseline)
{
    return baseline ? "baseline kernels" : "widest kernels";
}

} // namespace gfxtest
