// Bounded waits: every wait for another program ends at a deadline instead of hanging.
#pragma once

#include <chrono>
#include <thread>

namespace remote {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

inline double MillisSince(Clock::time_point start) {
    return Millis(Clock::now() - start).count();
}

// Polls `condition` every `poll` until it holds (true) or `timeout` has passed (false).
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds poll = std::chrono::milliseconds(1)) {
    const auto end = Clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(poll);
    }
}

} // namespace remote
