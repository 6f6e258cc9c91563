// What every peer of this back end does with its window: it applies the core's changes, and tells
// the control what its window then shows, whoever changed it (the core, a person, another program,
// the system, which may adjust the core's own change). The control compares the news with what it
// holds, so the core's own change comes back as no change at all.
#pragma once

#include "brisk/window_system.h"
#include "native_window.h"

namespace brisk::win32 {

// A child's notification to its parent (WM_COMMAND, its wParam and lParam as they came), handed
// back by the parent's peer to the child's own window, whose peer knows what it means.
inline constexpr UINT ReflectedNotification = WM_APP + 2;

class WindowPeer : public ControlPeer, public NativeHandle {
  public:
    void SetEnabled(bool enabled) override;
    void SetText(const std::string& utf8) override;
    void Focus() override;

    // While a box of the library's own is open over the window (the report of a handler's error),
    // the system disables the window: that is the box's modality, no change of the control's
    // Enabled. When the box has closed, the window shows the control's state again, which the
    // core may have changed meanwhile.
    class ModalBox {
      public:
        explicit ModalBox(WindowPeer* owner);
        ~ModalBox();
        ModalBox(const ModalBox&) = delete;
        ModalBox& operator=(const ModalBox&) = delete;

      private:
        WindowPeer* owner_;
    };

  protected:
    explicit WindowPeer(TControl& control) : control_(control) {}
    ~WindowPeer() = default;

    // Once the window has handled `message` (`result` is its answer), tells the control what the
    // message changed: a new place or size, shown or hidden, enabled or disabled, a new text. Each
    // goes to the control's entry point for its kind. A window whose class shows the control's
    // text keeps the text WM_SETTEXT gives it as it is (a form's title, a caption), so that is
    // its news; one that shows none (a spin control) tells of none, and a field tells of its
    // text its own way (WindowNotifiedParent). A child's notification to this window
    // (WM_COMMAND) goes back to the child's window (ReflectedNotification).
    void AfterDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT result);
    // Tells the control the text its window shows now.
    void ReportText(const std::string& utf8);
    // Tells the control the place and size its window has now (a top-level window on the screen,
    // a child in its parent's client area).
    void ReportBounds(HWND window);
    // Runs `change`, a call that may move or size `window`, and tells the control the window's
    // bounds once. A move or a new size tells of itself (WM_WINDOWPOSCHANGED); a change the system
    // refused (a size it already keeps, a place beyond its limit asked for again) sends no such
    // message, so the bounds are told here.
    template <class Change> void ChangeBoundsReportingOnce(HWND window, Change&& change) {
        const unsigned reportsBefore = boundsReports_;
        change();
        if (boundsReports_ == reportsBefore && Reporting(window)) ReportBounds(window);
    }

    TControl& control_;

  private:
    void WindowPosChanged(HWND window, const WINDOWPOS& position);
    void StyleChanged(HWND window, const STYLESTRUCT& style);
    // Whether `window` still shows this peer's control. A report's listeners may move the control
    // into another window or destroy it (the peer is then detached): the rest of the report would
    // tell the control about a window that is no longer its own, so it stops.
    bool Reporting(HWND window) const { return Handle() == window; }

    // How often the window told the control its bounds.
    unsigned boundsReports_ = 0;
    // How many of the library's boxes are open over the window.
    int modalBoxes_ = 0;
};

} // namespace brisk::win32
