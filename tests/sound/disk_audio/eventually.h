// Waiting on the synthesizer's low-priority thread: a generous deadline,
// since a busy machine may starve it for a while, and a hang still fails.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace soundtest {

// Sleeps until `done`, for at most a minute; whether it came.
inline bool eventually(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return done();
}

} // namespace soundtest
