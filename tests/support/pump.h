// This thread's message loop run by a test on a deadline: a test waits for what it expects to
// happen, never for a fixed time, and a loaded machine makes it late, never wrong.
#pragma once

#include <chrono>
#include <functional>

namespace support {

// Handles this thread's messages until `done` holds (true) or `limit` has passed on the steady
// clock (false). The messages waiting are handled before `done` is first asked; between rounds the
// thread sleeps until a message comes or a few milliseconds have passed, so that a condition that
// no message of this thread announces (another process's window) is asked again soon.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

// Handles every message sent or posted to this thread before the call, and those they bring about
// meanwhile: it posts a marker to the thread and pumps until the marker comes, which the system
// delivers after whatever was queued before it. Throws std::runtime_error if the marker is not
// handled within a minute.
void PumpPending();

} // namespace support
