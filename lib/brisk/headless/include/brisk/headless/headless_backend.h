// A back end without a screen, for tests: a virtual clock, a simulated pointer and keyboard, and
// message boxes whose answers are scripted. It is a real back end: the same core code runs on it,
// and its input reaches the core through the same entry points the Win32 back end uses.
#pragma once

#include "brisk/backend.h"
#include "brisk/updown.h"

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brisk::headless {

// What a peer was last told by the core.
struct PeerState {
    TRect bounds{};
    bool visible = false;
    bool enabled = true;
    std::string text;
    // How often the core changed the bounds, visibility, enabled state or text after the peer was
    // made (which shows the control as it then is).
    int updates = 0;
    int repaints = 0;
    // Keys that reached the control itself (not taken by a tied spin control).
    std::vector<Key> keysSeen;
    // What the core announced to assistive technology, in order.
    struct Announcement {
        AccessibleEvent event;
        AccessibleChild child;
        friend bool operator==(const Announcement&, const Announcement&) = default;
    };
    std::vector<Announcement> announcements;
};

struct RecordedMessageBox {
    std::string title;
    std::string text;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    MessageBoxIcon icon = MessageBoxIcon::None;
    bool ownedByForm = false;
};

class HeadlessBackend final : public Backend {
  public:
    // Client area offset inside a form's outer window, like a thin frame and a title bar.
    static constexpr FrameInsets FormFrame{8, 31, 8, 8};
    // Text measures 7 pixels a character and 15 high.
    static constexpr int CharWidth = 7;
    static constexpr int LineHeight = 15;
    // Two presses this close in time and place make a double click.
    static constexpr std::chrono::milliseconds DoubleClickTime{500};
    static constexpr int DoubleClickDistance = 2;

    HeadlessBackend();
    ~HeadlessBackend() override;

    // ---- Set-up ---------------------------------------------------------------------------
    void SetThousandSeparator(std::string separator) { separator_ = std::move(separator); }
    // Makes the locale unreadable, as when the system's call fails.
    void SetLocaleReadable(bool readable) { localeReadable_ = readable; }
    // The system says its settings changed (the locale, for one).
    void ChangeSettings();
    void AddResource(std::string name, std::string data);
    void SetExecutablePath(std::string path) { executablePath_ = std::move(path); }
    void SetCommandLine(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
    void SetEnvironmentVariable(std::string name, std::string value);
    // Answers for the next message boxes, in order; after them every box is answered OK.
    void QueueMessageBoxAnswer(MessageBoxResult answer) { answers_.push_back(answer); }

    // ---- What happened ----------------------------------------------------------------------
    const std::vector<RecordedMessageBox>& MessageBoxes() const { return boxes_; }
    std::optional<int> HaltedWith() const { return haltedWith_; }
    const std::vector<std::string>& IconsLoaded() const { return icons_; }
    // The state of a control's peer; nullptr when it has none.
    const PeerState* StateOf(const TControl& control) const;
    // Whether the last event loop stopped because nothing was left to do (not by termination).
    bool LoopRanDry() const { return loopRanDry_; }
    // How often the core asked for the locale's thousands separator.
    int ThousandSeparatorReads() const { return separatorReads_; }

    // ---- The clock ----------------------------------------------------------------------------
    std::chrono::milliseconds Now() const { return now_; }
    // Moves the clock on, firing every timer that falls due on the way, in order.
    void Advance(std::chrono::milliseconds duration);
    int ActiveTimers() const;

    // ---- The pointer --------------------------------------------------------------------------
    void MovePointer(TPoint screen) { pointer_ = screen; }
    TPoint Pointer() const { return pointer_; }
    // Makes the pointer's position unreadable, as while the input desktop is switched.
    void SetPointerReadable(bool readable) { pointerReadable_ = readable; }
    void MovePointerTo(const TControl& control, TPoint clientPoint);
    void MovePointerToButton(const TUpDown& upDown, TUDBtnType button);
    // Presses and releases at the pointer, as the system reports them: the control under the
    // pointer gets the press and keeps the mouse until the release; a second left press soon
    // after the first on the same spot is a double click.
    void Press(TMouseButton button = TMouseButton::mbLeft);
    void Release(TMouseButton button = TMouseButton::mbLeft);
    // Shortcuts: move onto the button, press, release.
    void Click(const TUpDown& upDown, TUDBtnType button);
    // The mouse capture is taken away (another window grabs it).
    void LoseCapture();

    // ---- The keyboard -------------------------------------------------------------------------
    void Focus(TWinControl& control) { focused_ = &control; }
    TWinControl* Focused() const { return focused_; }
    // A key goes down in the focused control; returns whether the control itself saw it.
    bool PressKey(Key key, Modifiers modifiers = Modifiers::None);
    // The user replaces the text of a field.
    void Type(TControl& field, std::string text);

    // ---- Assistive technology ----------------------------------------------------------------
    // A client asks for an element's default action, as a screen reader does; returns whether the
    // element took it.
    bool DoDefaultAction(TControl& control, AccessibleChild child);

    // ---- The event loop -----------------------------------------------------------------------
    // Work for the next RunMessageLoop, as if events were waiting.
    void Post(std::function<void()> event) { posted_.push_back(std::move(event)); }

    // ---- Backend ------------------------------------------------------------------------------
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
    std::string LineBreak() const override { return "\n"; }
    std::string ExecutablePath() const override { return executablePath_; }
    std::vector<std::string> CommandLineArguments() const override { return arguments_; }
    std::optional<std::string> EnvironmentVariable(std::string_view name) const override;
    bool AppendToFile(const std::string& utf8Path, std::string_view bytes) override;
    void RunMessageLoop(TApplication& app) override;
    void WakeForTermination() override {}
    void Halt(int exitCode) override { haltedWith_ = exitCode; }

  private:
    class Peer;
    class Timer;
    friend class Peer;
    friend class Timer;

    TControl* ControlAt(TPoint screen) const;
    TControl* ControlAtIn(TControl& control, TPoint screen) const;
    TPoint ToClient(const TControl& control, TPoint screen) const;

    std::string separator_ = ",";
    bool localeReadable_ = true;
    mutable int separatorReads_ = 0;
    std::map<std::string, std::string, std::less<>> resources_;
    std::map<std::string, std::string, std::less<>> environment_;
    std::string executablePath_ = "C:\\Program Files\\Test\\headless.exe";
    std::vector<std::string> arguments_;
    std::deque<MessageBoxResult> answers_;
    std::vector<RecordedMessageBox> boxes_;
    std::optional<int> haltedWith_;
    std::vector<std::string> icons_;
    bool loopRanDry_ = false;

    std::chrono::milliseconds now_{0};
    std::vector<Timer*> timers_;
    long long timerSequence_ = 0;

    TPoint pointer_{};
    bool pointerReadable_ = true;
    TControl* capture_ = nullptr;
    struct LastPress {
        std::chrono::milliseconds time;
        TPoint point;
        TControl* target;
        bool wasDouble;
    };
    std::optional<LastPress> lastPress_;

    TWinControl* focused_ = nullptr;
    std::map<const TControl*, Peer*> peers_;
    std::vector<TForm*> forms_;
    std::deque<std::function<void()>> posted_;
};

} // namespace brisk::headless
