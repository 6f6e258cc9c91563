// The Win32 back end: real windows, messages, timers, message boxes, resources and the locale.
// This header shows no Windows type; the Windows headers stay inside the back end's sources.
#pragma once

#include "brisk/backend.h"

#include <memory>

namespace brisk::win32 {

// Gives the core its Windows services through the Backend interface: peers for forms and controls,
// timers, text measurement, resources, files, the message loop and the process's end. The create
// calls hand each peer or timer to the caller as a unique_ptr, and a control's peer is made
// against the peer of its parent, so the parent's has to exist first. What the object keeps sits
// behind one pointer to State.
class Win32Backend final : public Backend {
  public:
    Win32Backend();
    ~Win32Backend() override;
    // Deleting the copies also leaves the class without implicit moves, so a back end stays the
    // one object it was made as.
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) override;
    std::unique_ptr<ControlPeer> CreateEditPeer(TEdit& edit, ControlPeer& parent) override;
    std::unique_ptr<ControlPeer> CreateLabelPeer(TLabel& label, ControlPeer& parent) override;
    std::unique_ptr<ControlPeer> CreateUpDownPeer(TUpDown& upDown, ControlPeer& parent) override;
    std::unique_ptr<TimerPeer> CreateTimer(std::function<void()> onTick) override;

    std::optional<TPoint> CursorPos() const override;
    std::string ThousandSeparator() const override;
    std::optional<std::string> FindResource(std::string_view name) const override;
    TSize MeasureText(std::string_view utf8) const override;
    MessageBoxResult ShowMessageBox(const MessageBoxRequest& request) override;
    bool LoadApplicationIcon(std::string_view resourceName) override;
    std::string LineBreak() const override;

    std::string ExecutablePath() const override;
    std::vector<std::string> CommandLineArguments() const override;
    std::optional<std::string> EnvironmentVariable(std::string_view name) const override;
    bool AppendToFile(const std::string& utf8Path, std::string_view bytes) override;

    void RunMessageLoop(TApplication& app) override;
    void WakeForTermination() override;
    [[noreturn]] void Halt(int exitCode) override;

  private:
    // Only declared here, so the constructor and destructor need bodies where State is complete:
    // unique_ptr cannot delete an incomplete type.
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace brisk::win32
