// A window system under test, as the conformance suite drives it: what a control's window shows
// now, read as the system would, and the changes another program, a person or the system itself
// makes to a window. Each back end's driver implements it on its own windows (the headless
// windows, or the real ones under Wine), and the one suite holds both to the contract that
// brisk/window_system.h states.
#pragma once

#include "brisk/types.h"
#include "brisk/updown.h"

#include <functional>
#include <memory>
#include <string>

namespace brisk {
class TControl;
class TForm;
} // namespace brisk

namespace conformance {

class WindowSystemUnderTest {
  public:
    virtual ~WindowSystemUnderTest() = default;

    // ---- What the control's window shows now --------------------------------------------------
    // A child's place in its parent's client area, a form's outer window on the screen.
    virtual brisk::TRect WindowBounds(const brisk::TControl& control) = 0;
    virtual bool WindowVisible(const brisk::TControl& control) = 0;
    virtual bool WindowEnabled(const brisk::TControl& control) = 0;
    // In UTF-8; a lone surrogate in its three-byte form.
    virtual std::string WindowText(const brisk::TControl& control) = 0;
    virtual bool HoldsMouse(const brisk::TControl& control) = 0;
    virtual bool Minimised(const brisk::TForm& form) = 0;
    virtual bool Maximised(const brisk::TForm& form) = 0;
    // How often the control's window told assistive technology that a state of it changed.
    virtual int StateAnnouncements(const brisk::TControl& control) = 0;

    // ---- Changes made from outside ------------------------------------------------------------
    virtual void Move(brisk::TControl& control, const brisk::TRect& bounds) = 0;
    // A move and a show in one step of the system's (one message of two changes).
    virtual void MoveAndShow(brisk::TControl& control, const brisk::TRect& bounds) = 0;
    virtual void Show(brisk::TControl& control, bool visible) = 0;
    virtual void Enable(brisk::TControl& control, bool enabled) = 0;
    // A text in UTF-8, where a lone surrogate may stand in its three-byte form.
    virtual void SetText(brisk::TControl& control, const std::string& text) = 0;
    virtual void Minimise(brisk::TForm& form) = 0;
    virtual void Maximise(brisk::TForm& form) = 0;
    virtual void Restore(brisk::TForm& form) = 0;
    // Another window of the program takes the activation from the form's.
    virtual void ActivateAnother(brisk::TForm& form) = 0;
    // A person presses or releases the left button over one of the spin control's arrows.
    virtual void Press(brisk::TUpDown& upDown, brisk::TUDBtnType button) = 0;
    virtual void Release(brisk::TUpDown& upDown, brisk::TUDBtnType button) = 0;
    // A person presses, then releases, the left button at the screen point where the core has the
    // arrow, as real input the system routes: to the window under the point if its form takes
    // input, else nowhere of the program's.
    virtual void ClickOnScreen(brisk::TUpDown& upDown, brisk::TUDBtnType button) = 0;
    // Another window takes the mouse from the window that holds it.
    virtual void TakeMouseAway() = 0;
    // From now on the system lets every window's place and size reach `limit`; false where the
    // system's own limit is fixed (Win32's).
    virtual bool WidenCoordinateLimit(int limit) = 0;
    // From now on the system keeps the form's outer window within these track sizes.
    virtual void SetTrackSizes(brisk::TForm& form, brisk::TSize minimum, brisk::TSize maximum) = 0;
    // Runs `whileOpen` inside the loop of the next message box the program opens, then answers
    // the box with OK.
    virtual void WhileNextBoxOpen(std::function<void()> whileOpen) = 0;
    // A person moves the pointer over one of the spin control's arrows, or off every window of
    // the program; each returns once the windows have heard of it.
    virtual void MovePointerOver(brisk::TUpDown& upDown, brisk::TUDBtnType button) = 0;
    virtual void MovePointerAway() = 0;

    // ---- The keyboard focus -------------------------------------------------------------------
    // Whether the control's window has the keyboard focus.
    virtual bool HasFocus(const brisk::TControl& control) = 0;
    // What a field's window has selected, in UTF-8.
    virtual std::string SelectedText(const brisk::TControl& field) = 0;
    // A person presses Tab, or Shift+Tab, at the keyboard, in whichever window has the focus.
    virtual void PressTab(bool shift) = 0;
    // A person activates the form's window again, after another had the activation.
    virtual void Activate(brisk::TForm& form) = 0;
};

// The back end's driver, with a platform on it for one test (the back end's own, or the process's).
std::unique_ptr<WindowSystemUnderTest> MakeWindowSystemUnderTest();

} // namespace conformance
