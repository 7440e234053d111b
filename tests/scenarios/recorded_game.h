// The recorded game the replay plays: input at fixed frames.
#pragma once

#include <functional>
#include <map>

namespace scenarios {

// The frames the recording lasts.
constexpr int recordedFrames = 900;
const std::map<int, std::function<void()>>& recordedInput();

} // namespace scenarios
