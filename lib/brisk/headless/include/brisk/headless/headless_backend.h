// A window system without a screen, for tests: peers that record what the core told them, a
// virtual clock for timers, and a simulated pointer, keyboard and person at the controls. It is a
// real back end: the same core code runs on it, and its input reaches the core through the same
// entry points the Win32 back end uses, each inside the one guard both use (Deliver).
#pragma once

#include "brisk/headless/headless_system.h"
#include "brisk/updown.h"
#include "brisk/window_system.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brisk {
class Platform;
class TForm;
} // namespace brisk

namespace brisk::headless {

// How a form's window is shown: as placed, as an icon, or over the whole work area.
enum class WindowShow { Normal, Minimised, Maximised };

// What the system does to the core's requests, as Win32 does it for this program's windows under
// Wine (measured there by the conformance suite); a test may change any of it.
struct SystemRules {
    // A form's outer window is kept within its minimum and maximum track size.
    TSize minFormSize{112, 27};
    TSize maxFormSize{1036, 780};
    // Every window's place and size are kept within these coordinates.
    int coordinateMin = -32768;
    int coordinateMax = 32767;
    // Where a maximised form's window lies (over the work area, its frame beyond the screen).
    TRect maximisedBounds{-4, -4, 1028, 772};
    // Where a minimised form's window lies meanwhile.
    TRect minimisedBounds{-32000, -32000, -31840, -31976};
    // What a window holds of a text it is given; empty: the text as given.
    std::function<std::string(const std::string&)> heldText;
};

// What a peer's window shows now: what the core told it, as the system adjusted it, or what was
// changed on screen.
struct PeerState {
    TRect bounds{};
    // A form's show state, and the place its window comes back to when restored.
    WindowShow show = WindowShow::Normal;
    TRect normalBounds{};
    bool visible = false;
    bool enabled = true;
    std::string text;
    // How often the core changed the bounds, visibility, enabled state or text after the peer was
    // made (which shows the control as it then is).
    int updates = 0;
    int repaints = 0;
    // Keys that reached the control itself (not taken by a tied spin control).
    std::vector<Key> keysSeen;
    // A field's selection, as byte offsets into `text`: all of it once Tab has brought the focus
    // there; a new text in the window selects nothing and puts the caret at its start.
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;
    // What the core announced to assistive technology, in order.
    struct Announcement {
        AccessibleEvent event;
        AccessibleChild child;
        friend bool operator==(const Announcement&, const Announcement&) = default;
    };
    std::vector<Announcement> announcements;
};

class HeadlessBackend final : public WindowSystem {
  public:
    // Client area offset inside a form's outer window, like a thin frame and a title bar.
    static constexpr FrameInsets FormFrameInsets{8, 31, 8, 8};
    // Two presses this close in time and place make a double click.
    static constexpr std::chrono::milliseconds DoubleClickTime{500};
    static constexpr int DoubleClickDistance = 2;

    // The pointer's place is the system's (`system` answers the core where it is).
    explicit HeadlessBackend(HeadlessSystem& system);
    ~HeadlessBackend() override;

    // ---- What happened ----------------------------------------------------------------------
    const std::vector<std::string>& IconsLoaded() const { return icons_; }
    // The state of a control's peer; nullptr when it has none.
    const PeerState* StateOf(const TControl& control) const;
    // How many peers were made so far, and how many are on screen now.
    int PeersMade() const { return peersMade_; }
    int LivePeers() const { return static_cast<int>(peers_.size()); }
    // Whether the last event loop stopped because nothing was left to do (not by termination).
    bool LoopRanDry() const { return loopRanDry_; }
    // Forgets the announcements and keys recorded so far (a long run that only counts need not
    // keep them: the records keep their room, so nothing is allocated again).
    void ForgetRecorded();

    // ---- The clock ----------------------------------------------------------------------------
    // The virtual clock, which only Advance moves.
    std::chrono::milliseconds Now() const override { return now_; }
    // Moves the clock on, waking the program each time the core asked to be woken on the way:
    // the core's timer queue runs the timers due, as it does on a real clock.
    void Advance(std::chrono::milliseconds duration);
    // The program's own code keeps the thread for `duration` (a slow handler): the clock moves on
    // and no timer fires meanwhile. A timer that fell due comes once, when the clock next advances,
    // and counts its next interval from then, as the system's timer message does.
    void Spend(std::chrono::milliseconds duration) { now_ += duration; }
    // The core's timers that are armed now.
    int ActiveTimers() const;
    // How often the clock woke the program so far.
    int WakeUps() const { return wakeUps_; }
    // When the core last asked to be woken; nothing: it asked not to be.
    std::optional<std::chrono::milliseconds> WakeUpDue() const { return wakeAt_; }

    // ---- The pointer --------------------------------------------------------------------------
    // Moves the pointer, as the system reports it: the control whose window the pointer was over
    // hears that it left when it is over that window no more, then the control that holds the
    // mouse, else the control under the pointer, hears of the move.
    void MovePointer(TPoint screen);
    TPoint Pointer() const { return system_.Pointer(); }
    void MovePointerTo(const TControl& control, TPoint clientPoint);
    void MovePointerToButton(const TUpDown& upDown, TUDBtnType button);
    // Presses and releases at the pointer, as the system reports them: the control that holds
    // the mouse gets them, else the control under the pointer, unless its form takes no input
    // (minimised, disabled, or behind a box that disables it); a second left press soon after the
    // first on the same spot is a double click.
    void Press(TMouseButton button = TMouseButton::mbLeft);
    void Release(TMouseButton button = TMouseButton::mbLeft);
    // Shortcuts: move onto the button, press, release.
    void Click(const TUpDown& upDown, TUDBtnType button);
    // The mouse capture is taken away (another window grabs it).
    void LoseCapture();
    // The control that holds the mouse (its peer took it); nullptr when none does.
    const TControl* MouseCapture() const { return capture_; }

    // ---- The keyboard -------------------------------------------------------------------------
    // A person clicks into a control, or the system gives its window the keyboard focus: the
    // control hears of it. The window that has the focus (a form's own, when no control of it can
    // take it); nullptr when no window of the program has it.
    void Focus(TWinControl& control);
    TWinControl* Focused() const { return focused_; }
    // A key goes down in the focused control; returns whether the control itself saw it.
    bool PressKey(Key key, Modifiers modifiers = Modifiers::None);

    // ---- What the system adjusts ----------------------------------------------------------------
    // The rules the windows follow from now on; the defaults are the real system's.
    SystemRules& Rules() { return rules_; }

    // ---- Changes made on screen, not by the core -----------------------------------------------
    // These are the simulated system's, person's or other program's acts; each reaches the core
    // as the report of its kind (TControl's ...BySystem), as a real window's message would.
    // A window's text replaced from outside: a person typing, pasting or undoing in a field, or
    // another program setting a field's, a caption's or a form's text.
    void SetText(TControl& control, std::string text);
    // Another program or the system moves or sizes, shows or hides, enables or disables a
    // control's window.
    void Move(TControl& control, const TRect& bounds);
    void Show(TControl& control, bool visible);
    void Enable(TControl& control, bool enabled);
    // Another program moves a control's window and shows it in one step (one report of two
    // changes, which a listener of the first may make no longer the control's).
    void MoveAndShow(TControl& control, const TRect& bounds);
    // A person minimises, maximises or restores a form's window (which shows it, when hidden); a
    // minimised form's press ends, as its window has gone away from the person. A form minimised
    // from maximised is restored maximised.
    void Minimise(TForm& form);
    void Maximise(TForm& form);
    void Restore(TForm& form);
    // The system says its settings changed (the locale, for one).
    void ChangeSettings();

    // ---- The form's window and the session ---------------------------------------------------
    // Another window, of this program or another, takes the activation from a form's window, and
    // with it the keyboard focus.
    void ActivateAnother(TForm& form);
    // A person activates a form's window again (clicks its title, switches back to it).
    void Activate(TForm& form);
    // The system ends the session (log-off, shutdown, a restart that closes programs), or calls
    // off an end it announced (false).
    void EndSession(bool ending);

    // ---- Assistive technology ----------------------------------------------------------------
    // A client asks for an element's default action, as a screen reader does; returns whether the
    // element took it.
    bool DoDefaultAction(TControl& control, AccessibleChild child);

    // ---- The event loop -----------------------------------------------------------------------
    // Work for the next RunMessageLoop, as if events were waiting.
    void Post(std::function<void()> event) { posted_.push_back(std::move(event)); }

    // ---- WindowSystem -------------------------------------------------------------------------
    std::unique_ptr<ControlPeer> CreateFormPeer(TForm& form) override;
    // One kind of peer for every class of control: it records what the core tells it.
    std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control, ControlPeer& parent) override;
    void WakeAt(std::optional<std::chrono::milliseconds> due) override { wakeAt_ = due; }
    FrameInsets FormFrame() const override { return FormFrameInsets; }
    bool LoadApplicationIcon(std::string_view resourceName) override;
    void RunMessageLoop(TApplication& app) override;
    // A box's loop wakes too: the boxes open now close.
    void WakeForTermination() override { system_.CloseOpenMessageBoxes(); }

  private:
    class Peer;
    friend class Peer;

    // The control's peer; nullptr when it has none.
    Peer* PeerOf(const TControl& control) const;
    // The peer of a control that has one, for a change made on screen.
    Peer& ScreenPeerOf(const TControl& control) const;
    bool TakesInput(const TForm& form) const;
    // The control a person's input at `screen` reaches: none where the form on top there takes no
    // input.
    TControl* ControlAt(TPoint screen) const;
    TControl* ControlAtIn(TControl& control, TPoint screen) const;
    TPoint ToClient(const TControl& control, TPoint screen) const;

    HeadlessSystem& system_;
    SystemRules rules_;
    std::vector<std::string> icons_;
    bool loopRanDry_ = false;
    int peersMade_ = 0;

    std::chrono::milliseconds now_{0};
    std::optional<std::chrono::milliseconds> wakeAt_;
    int wakeUps_ = 0;

    TControl* capture_ = nullptr;
    // The control whose window the pointer was last moved over; it hears of the leave.
    TControl* pointerOver_ = nullptr;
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

// A platform on a fresh headless back end; `windows` and `system` are set to its two parts for
// driving them.
std::unique_ptr<Platform> MakeHeadlessPlatform(HeadlessBackend*& windows, HeadlessSystem*& system);

} // namespace brisk::headless
