// The OS port's view of the running program: where its file is and where
// the system loaded it.
#pragma once

#include <cstdint>
#include <string>

namespace wb::os {

// The executable's full path; empty when the system does not say.
const std::string& executablePath();

// The address the program's image was loaded at (its first byte in memory).
uintptr_t programImageBase();

} // namespace wb::os
