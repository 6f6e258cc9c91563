// The window system on Windows: a window of our own or of the system's for each control, the
// core's wake-ups on a message-only window, the message loop, and the accessibility libraries
// loaded on request.
#pragma once

#include "accessibility_runtime.h"
#include "brisk/window_system.h"
#include "handles.h"
#include "native_window.h"
#include "wake_up_timer.h"
#include "win32_services.h"

#include <memory>
#include <vector>

namespace brisk::win32 {

class Win32WindowSystem final : public WindowSystem {
  public:
    // The controls use the services' font.
    explicit Win32WindowSystem(const Win32Services& services);
    ~Win32WindowSystem() override;

    std::unique_ptr<ControlPeer> CreateFormPeer(TForm& form) override;
    // By the maker that the control's class declares beside its peer (peer_maker.h).
    std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control, ControlPeer& parent) override;
    std::chrono::milliseconds Now() const override { return WakeUpTimer::Now(); }
    void WakeAt(std::optional<std::chrono::milliseconds> due) override;
    FrameInsets FormFrame() const override;
    bool LoadApplicationIcon(std::string_view resourceName) override;
    void RunMessageLoop(TApplication& app) override;
    void WakeForTermination() override;

  private:
    const Win32Services& services_;
    DWORD threadId_ = ::GetCurrentThreadId();
    // Before every window, so that it outlives the objects their clients may hold.
    AccessibilityRuntime accessibility_;
    WindowClass formClass_;
    WindowClass timerClass_;
    // The classes the controls' peers asked for, each registered once.
    std::vector<std::unique_ptr<WindowClass>> controlClasses_;
    // Made when the core first asks to be woken: windows are best made once the program runs.
    std::unique_ptr<WakeUpTimer> wakeUp_;
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
};

} // namespace brisk::win32
