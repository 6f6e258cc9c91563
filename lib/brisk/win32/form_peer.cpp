// The form's top-level window: its placement, showing, focus, close, activation and the system's
// settings.
#include "form_peer.h"

#include "brisk/application.h"
#include "brisk/form.h"
#include "brisk/platform.h"
#include "utf16.h"

namespace brisk::win32 {

FormPeer::FormPeer(TForm& form, HICON bigIcon, HICON smallIcon) : WindowPeer(form), form_(form) {
    const std::wstring caption = Widen(form.Text());
    CreateNativeWindow({.ExStyle = ExStyle,
                        .ClassName = ClassName,
                        .Style = Style | (form.Enabled() ? 0 : WS_DISABLED),
                        .Bounds = WindowRect(form),
                        .Text = caption.c_str()});
    if (bigIcon) ::SendMessageW(Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    if (smallIcon)
        ::SendMessageW(Window(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    // The system makes a top-level window no smaller than its minimum size and no larger than
    // the screen allows: the form takes the size its window really has.
    ReportBounds(Window());
}

FormPeer::~FormPeer() {
    DestroyNativeWindow();
}

void FormPeer::SetBounds(const TRect& b) {
    // A minimised or maximised window's place is where it comes back to when restored: its
    // normal placement, which the restore would otherwise bring back over the core's bounds.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if ((::IsIconic(Window()) || ::IsZoomed(Window())) &&
        ::GetWindowPlacement(Window(), &placement)) {
        placement.rcNormalPosition = ScreenToWorkspace({b.Left, b.Top, b.Right, b.Bottom});
        SetNormalPlacement(placement);
        // A maximised window tells what it has (a minimised one keeps the place it comes back to).
        if (!::IsIconic(Window())) ReportBounds(Window());
        return;
    }
    // A size the system refuses again leaves the window as it was: the form takes what its window
    // has all the same.
    ChangeBoundsReportingOnce(Window(), [&] {
        ::SetWindowPos(Window(), nullptr, b.Left, b.Top, b.Width(), b.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    });
}

// SetWindowPlacement also moves the window to the placement's minimised or maximised position
// (brought onto the screen first, which a maximised frame is not) and shows it as the placement's
// show command says: only the normal placement changes, and a hidden window stays hidden. The
// show commands GetWindowPlacement gives for a shown window (SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED)
// activate it, and a move by the program must not take the activation from another window: a
// minimised one is shown minimised without activation, a maximised one as it is (SW_SHOWNA, in
// its current state; there is no command that maximises without activating).
void FormPeer::SetNormalPlacement(WINDOWPLACEMENT& placement) {
    if (!::IsWindowVisible(Window()))
        placement.showCmd = SW_HIDE;
    else
        placement.showCmd = ::IsIconic(Window()) ? SW_SHOWMINNOACTIVE : SW_SHOWNA;
    placementOnly_ = true;
    ::SetWindowPlacement(Window(), &placement);
    placementOnly_ = false;
}

// The normal placement is in workspace coordinates: relative to the work area of the window's
// monitor rather than to the screen (they differ by a task bar at the top or the left).
RECT FormPeer::ScreenToWorkspace(RECT r) const {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoW(::MonitorFromWindow(Window(), MONITOR_DEFAULTTONEAREST), &monitor))
        return r;
    ::OffsetRect(&r, monitor.rcMonitor.left - monitor.rcWork.left,
                 monitor.rcMonitor.top - monitor.rcWork.top);
    return r;
}

void FormPeer::SetVisible(bool visible) {
    if (visible) return Show();
    ::ShowWindow(Window(), SW_HIDE);
}

void FormPeer::Show() {
    // A thread that has not asked for messages for a while counts as hung to the system (and to
    // other programs sending with SMTO_ABORTIFHUNG); starting up may take that long on a slow
    // machine. Asking once here keeps a window that appears from looking hung at once.
    MSG pending{};
    ::PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE);
    // The peek handles messages sent from elsewhere: one of them may have closed the form. What
    // the core hid meanwhile stays hidden, and nothing appears after the program's end.
    if (!form_.Visible()) return;
    ::ShowWindow(Window(), SW_SHOW);
    ::SetForegroundWindow(Window());
    // WM_ACTIVATE normally tells of this; if the form is already active, it does not come again.
    if (::GetActiveWindow() == Window()) form_.ActivatedBySystem();
    ::UpdateWindow(Window());
}

void FormPeer::Invalidate() {
    ::InvalidateRect(Window(), nullptr, TRUE);
}

FrameInsets FormPeer::Frame() {
    RECT r{0, 0, 0, 0};
    ::AdjustWindowRectEx(&r, Style, FALSE, ExStyle);
    return {-r.left, -r.top, r.right, r.bottom};
}

namespace {
BOOL CALLBACK TellSystemColoursChanged(HWND child, LPARAM) {
    ::SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}
} // namespace

LRESULT FormPeer::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        // The core decides; the window goes away when its peer does.
        form_.CloseRequestedBySystem();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            form_.DeactivatedBySystem();
            return 0;
        }
        // Not the default (focus to the frame itself): the core gives it to a control.
        if (!HIWORD(wParam)) form_.ActivatedBySystem();
        return 0;
    case WM_ACTIVATEAPP:
        // Another program became the foreground one: every window of the program hears it, the
        // active form beside its WM_ACTIVATE.
        if (!wParam) form_.DeactivatedBySystem();
        return Default(window, message, wParam, lParam);
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) form_.MinimisedBySystem();
        return Default(window, message, wParam, lParam);
    case WM_QUERYENDSESSION:
        // The program keeps nothing unsaved: the session may always end, a box of the
        // library's open or not.
        return TRUE;
    case WM_ENDSESSION:
        // For every reason alike (log-off, shutdown, a program closed for an update, a critical
        // end). The system may end the process once this returns, so the program ends first.
        if (Application) Application->EndSession(wParam != FALSE);
        return 0;
    case WM_SETFOCUS:
        form_.FocusReceivedBySystem();
        return 0;
    case WM_WINDOWPOSCHANGING:
        if (placementOnly_) reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOMOVE | SWP_NOSIZE;
        return Default(window, message, wParam, lParam);
    case WM_CANCELMODE:
        // A press or other mode must end when a modal box opens or the window loses the
        // activation; the control that holds the mouse gives it back as its press ends.
        form_.ModeCancelledBySystem();
        return Default(window, message, wParam, lParam);
    case WM_SYSCOLORCHANGE:
        // The system tells top-level windows alone; the controls drawn in its colours hear it
        // from their form.
        ::EnumChildWindows(window, &TellSystemColoursChanged, 0);
        return Default(window, message, wParam, lParam);
    case WM_SETTINGCHANGE:
        // The locale may have changed: its thousands separator is read again when next needed.
        SettingsChanged();
        return Default(window, message, wParam, lParam);
    default: {
        const LRESULT result = Default(window, message, wParam, lParam);
        AfterDefault(window, message, wParam, lParam, result);
        return result;
    }
    }
}

} // namespace brisk::win32
