// The OS port's view of the running program: where its file is and where
// the system loaded it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wb::os {

// The executable's full path; empty when the system does not say.
const std::string& executablePath();

// The address the program's image was loaded at (its first byte in memory).
uintptr_t programImageBase();

// One part of the loaded image: where it starts from the image's base, how
// long it is in memory, and its page access (os/memory.h's bits).
struct ImagePart {
    uintptr_t offset = 0;
    size_t size = 0;
    unsigned access = 0;
};
// The image's own headers' length from its base, and its parts in order.
size_t programHeadersSize();
const std::vector<ImagePart>& programImageParts();

} // namespace wb::os
