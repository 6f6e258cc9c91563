// The one system timer of the program: it wakes the event loop when the core's earliest timer is
// due, on a hidden message-only window whose WM_TIMER runs the core's due timers. The core orders
// its timers; this only waits.
#pragma once

#include "native_window.h"

#include <chrono>
#include <optional>

namespace brisk::win32 {

class WakeUpTimer final : private NativeWindow {
  public:
    static constexpr const wchar_t* ClassName = L"BriskWakeUpTimer";

    WakeUpTimer();
    ~WakeUpTimer() override;

    // The system's clock, the one its timers count on.
    static std::chrono::milliseconds Now();
    // Arms the system timer for `due` on Now()'s clock, or stops it.
    void WakeAt(std::optional<std::chrono::milliseconds> due);

  private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool armed_ = false;
};

} // namespace brisk::win32
