// What every peer's window reports after its own handling of a message: bounds, visibility, enabled
// state and text.
#include "window_peer.h"

#include "brisk/class_registry.h"
#include "brisk/control.h"
#include "utf16.h"

namespace brisk::win32 {

void WindowPeer::SetEnabled(bool enabled) {
    ::EnableWindow(Handle(), enabled ? TRUE : FALSE);
}

void WindowPeer::SetText(const std::string& utf8) {
    SetWindowTextUtf8(Handle(), utf8);
}

// The window tells of the focus with WM_SETFOCUS during the call, when it did not have it.
void WindowPeer::Focus() {
    ::SetFocus(Handle());
}

WindowPeer::ModalBox::ModalBox(WindowPeer* owner) : owner_(owner) {
    if (owner_) ++owner_->modalBoxes_;
}

WindowPeer::ModalBox::~ModalBox() {
    if (!owner_) return;
    --owner_->modalBoxes_;
    // A detached peer's control may be gone; its window is.
    if (owner_->modalBoxes_ == 0 && owner_->Handle())
        owner_->SetEnabled(owner_->control_.Enabled());
}

void WindowPeer::AfterDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT result) {
    switch (message) {
    case WM_WINDOWPOSCHANGED:
        WindowPosChanged(window, *reinterpret_cast<const WINDOWPOS*>(lParam));
        break;
    case WM_ENABLE:
        if (modalBoxes_ == 0) control_.EnabledChangedBySystem(wParam != FALSE);
        break;
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE))
            StyleChanged(window, *reinterpret_cast<const STYLESTRUCT*>(lParam));
        break;
    case WM_COMMAND:
        // A child tells its parent about itself (a field that its text changed). Whichever of our
        // windows the parent is (a form, a spin control, a field), the child's peer hears it. The
        // message names its sender; only a child of this window is told.
        if (HWND child = reinterpret_cast<HWND>(lParam);
            child && ::GetAncestor(child, GA_PARENT) == window)
            ::SendMessageW(child, ReflectedNotification, wParam, lParam);
        break;
    case WM_SETFOCUS:
        // However it came: a click, the system, another program, or the core's own Focus.
        if (auto* control = dynamic_cast<TWinControl*>(&control_)) control->FocusReceivedBySystem();
        break;
    case WM_SETTEXT:
        // The window keeps the text it was given as it is, so that text is what it shows.
        if (result == TRUE && control_.Class().showsText)
            ReportText(Narrow(lParam ? reinterpret_cast<const wchar_t*>(lParam) : L""));
        break;
    default:
        break;
    }
}

void WindowPeer::ReportText(const std::string& utf8) {
    control_.TextChangedBySystem(utf8);
}

void WindowPeer::ReportBounds(HWND window) {
    RECT r{};
    if (!::GetWindowRect(window, &r)) return;
    // A child's place is in its parent's client area, a top-level window's on the screen.
    if (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
        ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    ++boundsReports_;
    control_.BoundsChangedBySystem({r.left, r.top, r.right, r.bottom});
}

void WindowPeer::WindowPosChanged(HWND window, const WINDOWPOS& position) {
    const bool moved = (position.flags & SWP_NOMOVE) == 0 || (position.flags & SWP_NOSIZE) == 0;
    // A minimised window keeps the place it had: that is where it comes back to.
    if (moved && !::IsIconic(window)) {
        ReportBounds(window);
        if (!Reporting(window)) return;
    }
    if (position.flags & SWP_SHOWWINDOW) control_.VisibleChangedBySystem(true);
    if (position.flags & SWP_HIDEWINDOW) control_.VisibleChangedBySystem(false);
}

// A style set from outside (SetWindowLongW) shows, hides, enables or disables the window as the
// calls made for that do.
void WindowPeer::StyleChanged(HWND window, const STYLESTRUCT& style) {
    const DWORD changed = style.styleOld ^ style.styleNew;
    if (changed & WS_VISIBLE) {
        control_.VisibleChangedBySystem((style.styleNew & WS_VISIBLE) != 0);
        if (!Reporting(window)) return;
    }
    if (changed & WS_DISABLED) control_.EnabledChangedBySystem((style.styleNew & WS_DISABLED) == 0);
}

} // namespace brisk::win32
