// The window system on Windows: a window of our own or of the system's for each control, timers on
// a message-only window, the message loop, and the accessibility libraries loaded on request.
#pragma once

#include "accessibility_runtime.h"
#include "brisk/window_system.h"
#include "handles.h"
#include "native_window.h"
#include "timer_host.h"
#include "win32_services.h"

#include <memory>

namespace brisk::win32 {

class Win32WindowSystem final : public WindowSystem {
  public:
    // The controls use the services' font.
    explicit Win32WindowSystem(const Win32Services& services);
    ~Win32WindowSystem() override;

    std::unique_ptr<ControlPeer> CreateFormPeer(TForm& form) override;
    std::unique_ptr<ControlPeer> CreateEditPeer(TEdit& edit, ControlPeer& parent) override;
    std::unique_ptr<ControlPeer> CreateLabelPeer(TLabel& label, ControlPeer& parent) override;
    std::unique_ptr<ControlPeer> CreateUpDownPeer(TUpDown& upDown, ControlPeer& parent) override;
    std::unique_ptr<TimerPeer> CreateTimer(std::function<void()> onTick) override;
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
    WindowClass upDownClass_;
    WindowClass timerClass_;
    // Made when the first timer is: windows are best made once the program runs.
    std::unique_ptr<TimerHost> timers_;
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
};

} // namespace brisk::win32
