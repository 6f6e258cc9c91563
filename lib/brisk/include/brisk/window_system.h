// What realises the core's controls on screen: their peers, the clock and wake-ups for the core's
// timers, painting and the event loop.
// It translates the system's events into calls on the core's entry points (TControl::MouseDown,
// MouseMove, MouseLeave, TWinControl::KeyDown, TControl::BoundsChangedBySystem, TForm::Close, ...),
// each inside one guard (an EventScope, and a report of the error that escapes a handler) where the
// system's event enters the back end.
#pragma once

#include "brisk/accessible.h"
#include "brisk/types.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brisk {

class TApplication;
class TControl;
class TForm;

// ---- The contract between the core and a window system ---------------------------------------
//
// Both back ends keep it; the conformance suite (tests/conformance) holds each point by its name.
// The real system is the reference: the headless back end answers as Win32's windows do.
//
// The core owns every control's state; a peer's window shows it. Every change of a window, the
// core's own included, comes back to the control through the entry point of its kind
// (TControl::BoundsChangedBySystem, VisibleChangedBySystem, EnabledChangedBySystem,
// TextChangedBySystem, ModeCancelledBySystem), carrying what the window really ended up with. The
// control compares the report with what it holds: the core's own change, unadjusted, comes back as
// no change at all, and that comparison (no flag) is what ends the round trip.
//
// Bounds.ReportedDuringCall      SetBounds reports the window's bounds once before it returns, also
//                                when the system left the window exactly as it was.
// Bounds.SystemAdjusts           The system keeps a form's outer window within its minimum and
//                                maximum track size, and every window's place and size within its
//                                coordinate limit; the report carries the adjusted bounds and the
//                                core takes them (listeners hear of the adjustment).
// Bounds.CoreClampWrittenBack    Bounds reported from outside that the core cannot hold (beyond
//                                CoordinateLimit, a negative size) are held clamped and written
//                                back to the window, as a text is. Win32 keeps every window within
//                                ±32,767 with no negative size, so its windows only ever show the
//                                agreement; a place beyond the core's limit is held on a system
//                                that lets its windows go that far (the headless one, widened).
// Bounds.MinimumTrackSizeOverMaximum  A minimum track size above the maximum holds: the system
//                                keeps the form's window at its minimum, whatever it is asked for.
// Form.RefusedSizeReported       A size the system refuses a second time (the window already has
//                                the size it keeps) is reported all the same: the core never holds
//                                a size its window does not have.
// Visible.ReportedDuringCall     SetVisible and SetEnabled report the window's state before they
// Enabled.ReportedDuringCall     return; the core's own change comes back as no change.
// Text.ReportedDuringCall        SetText reports the text the window holds once before it returns
//                                (a form and a caption as they take it, a field as it tells its
//                                parent); a window whose class shows no text (a spin control,
//                                ClassInfo::showsText) reports none.
// Text.Unholdable                A text set from outside that the core cannot hold (a lone
//                                surrogate, an ill-formed sequence) is held as NormalizeText makes
//                                it and written back to the window, every time it comes, so both
//                                sides hold the same text.
// Echo.AnsweredOnce              A report that equals what the core holds runs nothing: a
//                                listener hears of each change once.
// Report.StopsWhenControlMoved   A report whose listener moved its control into another window (or
//                                destroyed it) ends there: the rest of it is no news of the
//                                control.
// Capture.ReleaseReportsLoss     ReleaseMouse tells the control that held the mouse of the loss
//                                (ModeCancelledBySystem) before it returns, as Win32's
//                                WM_CAPTURECHANGED does: a press ends its own state first, then
//                                gives the mouse back.
// Capture.TakenAwayReportsLoss   The mouse taken away by the system or another window (another
//                                control of the program's taking it among them) is reported the
//                                same way, before the change returns.
// Press.EndsWhenFormMinimised   A form minimised by the system or a person, or no longer the active
// Press.EndsWhenFormDeactivated  window (another window, of this program or another, took the
//                                activation), is reported (TForm::MinimisedBySystem,
//                                DeactivatedBySystem) before the change returns: a press on it ends
//                                there, and its later release steps nothing.
// Press.EndsWhenFormDisabled     Disabling a form's window, by the core or another program, tells
//                                the form to cancel its mode first (as EnableWindow's
//                                WM_CANCELMODE): a press on it ends.
// Press.NoneOnFormTakingNoInput  A person's press reaches a control only while its form takes
//                                input: not while the form is minimised or disabled, nor behind a
//                                box that disables it (a box the form owns, or one with no owner,
//                                modal to every window of the program).
// Tie.FollowsFieldChangedOutside  A tied spin control's field moved, sized, hidden, shown,
//                                disabled, enabled or given a text from outside reports it to the
//                                core, and the spin control and its window follow before the
//                                change returns; a step reads the text so given.
// WakeUp.NeverDuringCall         WakeAt never calls TimersDue before it returns; the event loop
//                                does, once the time has come.
// Form.MinimisedKeepsNormalPlacement  Minimising reports no bounds: the form keeps the place it
//                                comes back to. Restoring reports the normal placement. Maximising
//                                reports the maximised window's bounds, and restoring brings the
//                                normal placement back. A minimised window reports nothing when
//                                another program places it.
// Form.RestoredMaximisedAfterMinimise  A form minimised from maximised comes back maximised when
//                                restored (also when the program placed it meanwhile); restored
//                                once more, it comes back to its normal placement.
// Form.BoundsWhileMinimisedSetNormalPlacement  SetBounds on a minimised or maximised form changes
//                                only where it comes back to: the window itself stays put. A
//                                maximised form reports the bounds its window keeps; a minimised
//                                one reports none (it holds the place it comes back to).
// Form.MoveWhileHiddenStaysHidden  SetBounds never shows a hidden window, whatever its show state.
// Hover.FollowsPointer           The pointer's moves over a control's window reach it
//                                (TControl::MouseMove), and while it holds the mouse every move
//                                does; a spin control's hot arrow is the one under the pointer,
//                                each change repainted and announced.
// Hover.ClearsOnLeave            The pointer leaving the window is reported (MouseLeave) every
//                                time it leaves, and no arrow is hot then.
// Hover.ClearsOnDisable          Disabled or hidden, by the core, from outside or with its tied
// Hover.ClearsOnHide             field, the control has no hot arrow, and has none again until
//                                the pointer next moves over it.
// Hover.NeverSteps               A hover steps nothing, runs no handler, arms no timer and takes
//                                no mouse.
//
// The keyboard focus: the system keeps which window has it, the core decides where it goes.
// Focus.ReportedDuringCall       Focus reports to the control that its window has the keyboard
//                                focus (TWinControl::FocusReceivedBySystem) before it returns.
// Focus.FirstByTabOrder          A form shown (and so activated) gives the focus to the first of
//                                its controls in TabOrder that takes it (TForm::ActivatedBySystem),
//                                whichever was made first.
// Focus.TabFollowsTabOrder       Tab in the control that has the focus goes to the core
// Focus.ShiftTabBackwards        (TWinControl::KeyDown), which moves the focus to the next tab stop
// Focus.TabWraps                 in TabOrder, or with Shift the one before, wrapping at the ends;
//                                the window sees neither the key nor its character.
// Focus.TabSelectsText           A field that Tab reaches has its whole text selected.
// Focus.GivenBackOnActivation    A form activated again gives the focus back to the control that
//                                had it, or to the first tab stop when that one can no longer take
//                                it (hidden, disabled or gone meanwhile).
// Focus.LostWithItsWindow        The focused window hidden gives the focus to its parent's (a form
//                                passes it on to its first tab stop); disabled or destroyed, it
//                                leaves it with no window, until the form is next activated.

// The on-screen side of one control. The core pushes its state here; the peer never decides, and
// nobody asks it what it shows: a change made on screen (a person typing, another program moving
// the window) goes to the control's entry point for that kind of change.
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
    // The window shows a text the core could not hold as it was (Text.Unholdable): `utf8` is what
    // the core holds in its place. A field keeps the person's caret and selection where they were,
    // as far as the new text allows; any other window takes it as it takes a text.
    virtual void CorrectText(const std::string& utf8) { SetText(utf8); }
    // The control's look changed (pressed button, new limits): paint it again.
    virtual void Invalidate() = 0;
    // An element of the control changed what assistive technology reads of it (name, value,
    // state, place, description). A peer whose window the system already describes (a system
    // edit or caption) has nothing to add.
    virtual void Announce(AccessibleEvent, AccessibleChild) {}
    // A press of the control takes the mouse: every mouse event goes to the control until its end
    // gives it back. The core decides both; a peer whose control never presses has nothing to do.
    virtual void CaptureMouse() {}
    virtual void ReleaseMouse() {}
    // The window takes the keyboard focus, and tells the control so before the call returns
    // (Focus.ReportedDuringCall). A form's window that takes it keeps it: no control could.
    virtual void Focus() {}
    // A field selects its whole text, as it does when Tab reaches it; other windows have no text
    // to select.
    virtual void SelectAllText() {}
    // The control lets go of its peer. The window goes from the screen now and tells the control
    // nothing more; the peer object itself may still be handling the message that led here and is
    // freed once that event is over.
    virtual void Detach() = 0;
};

// The thickness of a form's frame and title bar around its client area.
struct FrameInsets {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

class WindowSystem {
  public:
    virtual ~WindowSystem() = default;

    // Peers. A control's peer is made once, when its parent has one and the control is not being
    // loaded from a stored definition, showing the control as it is: its bounds, visibility,
    // enabled state and text (a label's caption, a field's text). A form's peer is made hidden with
    // its place and caption; the core shows it once the peers of its controls exist.
    virtual std::unique_ptr<ControlPeer> CreateFormPeer(TForm& form) = 0;
    // The window of a control inside `parent`'s, of the kind the back end makes for the control's
    // class (control.Class(), or the nearest class it derives from).
    virtual std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control,
                                                           ControlPeer& parent) = 0;

    // The clock the core's timers count on, from any fixed start.
    virtual std::chrono::milliseconds Now() const = 0;
    // Call TimersDue() once Now() has reached `due` (or, as soon as possible, when it has already
    // passed); nothing: no timer is waiting, and the program is not to be woken for one. Each call
    // replaces the one before.
    virtual void WakeAt(std::optional<std::chrono::milliseconds> due) = 0;

    // The frame around every form's client area (the same for all: forms have one style).
    virtual FrameInsets FormFrame() const = 0;
    // Forms made from now on show the application icon of this resource; false when there is none.
    virtual bool LoadApplicationIcon(std::string_view resourceName) = 0;

    // Takes and dispatches events until app.Terminated() is true.
    virtual void RunMessageLoop(TApplication& app) = 0;
    // Called by TApplication::Terminate so that a loop waiting for events (a message box's among
    // them) wakes up and returns.
    virtual void WakeForTermination() = 0;
};

} // namespace brisk
