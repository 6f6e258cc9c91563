// The test's message loop: this thread's messages handled until a condition holds, the deadline
// passes or the queue is empty.
#include "pump.h"

#include <windows.h>
// After windows.h:
#include <algorithm>
#include <stdexcept>

namespace support {

namespace {

using Clock = std::chrono::steady_clock;

// How long a round waits for a message at most before it asks the condition again.
constexpr auto kPollGap = std::chrono::milliseconds(5);
// How long the marker of PumpPending may take behind the messages queued before it.
constexpr auto kPendingLimit = std::chrono::minutes(1);

// The marker PumpPending posts; a message of its own, so that no window's message is taken for it.
UINT MarkerMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"support.PumpPending.marker");
    return message;
}

// Handles the messages waiting now; true if the marker with `tag` was among them.
bool HandleWaiting(UINT marker, WPARAM tag) {
    bool marked = false;
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!message.hwnd && marker && message.message == marker) {
            marked = marked || message.wParam == tag;
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return marked;
}

void WaitForAMessage(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    const auto wait = std::max(std::chrono::milliseconds(0), std::min(left, kPollGap));
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wait.count()), QS_ALLINPUT);
}

} // namespace

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    for (;;) {
        HandleWaiting(0, 0);
        if (done()) return true;
        if (Clock::now() >= end) return false;
        WaitForAMessage(end);
    }
}

void PumpPending() {
    static WPARAM lastTag = 0;
    const WPARAM tag = ++lastTag;
    if (!::PostThreadMessageW(::GetCurrentThreadId(), MarkerMessage(), tag, 0))
        throw std::runtime_error("PostThreadMessageW failed");
    const auto end = Clock::now() + kPendingLimit;
    while (!HandleWaiting(MarkerMessage(), tag)) {
        if (Clock::now() >= end)
            throw std::runtime_error("the messages queued before a marker took over a minute");
        WaitForAMessage(end);
    }
}

} // namespace support
