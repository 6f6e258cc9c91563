// The one interface between the portable core and an operating system.
//
// A back end realises the core's controls on screen (peers), provides timers, the pointer, the
// locale, resources and message boxes, and runs the event loop. It translates the system's events
// into calls on the core's entry points (TUpDown::MouseDown, TWinControl::KeyDown, TForm::Close,
// ...), each wrapped in Deliver() so that a failing handler is reported and the loop goes on.
#pragma once

#include "brisk/accessible.h"
#include "brisk/types.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisk {

class TApplication;
class TControl;
class TEdit;
class TForm;
class TLabel;
class TUpDown;

// The on-screen side of one control. The core pushes its state here; the peer never decides.
class ControlPeer {
  public:
    virtual ~ControlPeer() = default;
    // For a child control: relative to the parent's client area. For a form: the outer window in
    // screen coordinates.
    virtual void SetBounds(const TRect& bounds) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Caption of a form or label, text of a field.
    virtual void SetText(const std::string& utf8) = 0;
    // The text as the user left it (a field's contents may change without the core knowing).
    virtual std::string GetText() const = 0;
    // The control's look changed (pressed button, new limits): paint it again.
    virtual void Invalidate() = 0;
    // An element of the control changed what assistive technology reads of it (name, value,
    // state, place, description). A peer whose window the system already describes (a system
    // edit or caption) has nothing to add.
    virtual void Announce(AccessibleEvent, AccessibleChild) {}
};

// The thickness of a form's frame and title bar around its client area.
struct FrameInsets {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

class FormPeer : public ControlPeer {
  public:
    // Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const = 0;
    virtual FrameInsets Frame() const = 0;
};

// A repeating timer. Start() (re)arms it with a new interval, counted from now.
class TimerPeer {
  public:
    virtual ~TimerPeer() = default;
    virtual void Start(std::chrono::milliseconds interval) = 0;
    virtual void Stop() = 0;
};

enum class MessageBoxButtons { Ok, OkCancel };
enum class MessageBoxIcon { None, Error };
enum class MessageBoxResult { Ok, Cancel };

struct MessageBoxRequest {
    TForm* Owner = nullptr;
    std::string Title;
    std::string Text;
    MessageBoxButtons Buttons = MessageBoxButtons::Ok;
    MessageBoxIcon Icon = MessageBoxIcon::None;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Peers. A child's peer is created when the child gets a parent that already has one (or,
    // for controls read from a stored definition, once reading is over). A new peer shows its
    // control as it is: its bounds, visibility, enabled state and text (a form's or label's
    // caption, a field's text); the core tells it only of later changes.
    virtual std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) = 0;
    virtual std::unique_ptr<ControlPeer> CreateEditPeer(TEdit& edit, ControlPeer& parent) = 0;
    virtual std::unique_ptr<ControlPeer> CreateLabelPeer(TLabel& label, ControlPeer& parent) = 0;
    virtual std::unique_ptr<ControlPeer> CreateUpDownPeer(TUpDown& upDown, ControlPeer& parent) = 0;
    // `onTick` is called through Deliver() from the event loop each time the timer is due.
    virtual std::unique_ptr<TimerPeer> CreateTimer(std::function<void()> onTick) = 0;

    // Questions the core asks.
    // The pointer's screen position; nullopt when the system cannot say (the input desktop is
    // switched).
    virtual std::optional<TPoint> CursorPos() const = 0;
    // Read through brisk::ThousandSeparator(), which keeps it until the settings change; throws
    // when the system cannot say.
    virtual std::string ThousandSeparator() const = 0;
    virtual std::optional<std::string> FindResource(std::string_view name) const = 0;
    virtual TSize MeasureText(std::string_view utf8) const = 0;
    virtual MessageBoxResult ShowMessageBox(const MessageBoxRequest& request) = 0;
    virtual bool LoadApplicationIcon(std::string_view resourceName) = 0;
    virtual std::string LineBreak() const = 0;

    // The process.
    virtual std::string ExecutablePath() const = 0;
    virtual std::vector<std::string> CommandLineArguments() const = 0;
    virtual std::optional<std::string> EnvironmentVariable(std::string_view name) const = 0;
    // Appends `bytes` to the file at `utf8Path`, creating it if needed; false when that fails.
    virtual bool AppendToFile(const std::string& utf8Path, std::string_view bytes) = 0;

    // Takes and dispatches events until app.Terminated() is true.
    virtual void RunMessageLoop(TApplication& app) = 0;
    // Called by TApplication::Terminate so that a loop waiting for events wakes up and returns.
    virtual void WakeForTermination() = 0;
    // Ends the process at once with `exitCode`. A back end that cannot end the process (the
    // headless one) records the code; the application then terminates its loop.
    virtual void Halt(int exitCode) = 0;
};

} // namespace brisk
