// Timers: each TimerPeer is a SetTimer id on one hidden message-only window, whose WM_TIMER runs
// the core's tick.
#pragma once

#include "brisk/window_system.h"
#include "native_window.h"

#include <functional>
#include <map>
#include <memory>

namespace brisk::win32 {

class TimerHost final : private NativeWindow {
  public:
    static constexpr const wchar_t* ClassName = L"BriskTimerHost";

    TimerHost();
    ~TimerHost() override;

    std::unique_ptr<TimerPeer> CreateTimer(std::function<void()> onTick);

  private:
    class Timer;
    using Callback = std::shared_ptr<const std::function<void()>>;

    UINT_PTR Add(Callback onTick);
    void Arm(UINT_PTR id, std::chrono::milliseconds interval);
    void Disarm(UINT_PTR id);
    void Remove(UINT_PTR id);
    void Tick(UINT_PTR id);
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    std::map<UINT_PTR, Callback> callbacks_;
    UINT_PTR nextId_ = 1;
};

} // namespace brisk::win32
