// The program's one system timer, on a message-only window, set for the core's earliest timer.
#include "wake_up_timer.h"

#include "brisk/platform.h"
#include "system_error.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace brisk::win32 {

namespace {
constexpr UINT_PTR TimerId = 1;
} // namespace

WakeUpTimer::WakeUpTimer() {
    CreateNativeWindow({.ClassName = ClassName, .Parent = HWND_MESSAGE, .Bounds = {0, 0, 0, 0}});
}

WakeUpTimer::~WakeUpTimer() {
    // Destroying the window kills its timer.
    DestroyNativeWindow();
}

std::chrono::milliseconds WakeUpTimer::Now() {
    return std::chrono::milliseconds{::GetTickCount64()};
}

void WakeUpTimer::WakeAt(std::optional<std::chrono::milliseconds> due) {
    if (!due) {
        if (std::exchange(armed_, false)) ::KillTimer(Window(), TimerId);
        return;
    }
    // The system's timers come late, never early; one already due comes as soon as they can.
    const auto count = std::clamp<long long>((*due - Now()).count(), USER_TIMER_MINIMUM,
                                             std::numeric_limits<UINT>::max() / 2);
    // SetTimer with the id already in use replaces that timer: the new delay counts from now.
    if (!::SetTimer(Window(), TimerId, static_cast<UINT>(count), nullptr))
        ThrowLastError("SetTimer");
    armed_ = true;
}

LRESULT WakeUpTimer::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == TimerId) {
        // The core asks for the next wake-up, if any, before it returns.
        TimersDue();
        return 0;
    }
    return Default(window, message, wParam, lParam);
}

} // namespace brisk::win32
