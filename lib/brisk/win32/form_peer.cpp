#include "form_peer.h"

#include "flag_scope.h"
#include "utf16.h"

#include "brisk/application.h"
#include "brisk/form.h"
#include "brisk/platform.h"

namespace brisk::win32 {

namespace {

TRect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

} // namespace

FormWindow::FormWindow(TForm& form, HICON bigIcon, HICON smallIcon) : form_(form) {
    FlagScope creating(applyingCoreChange_);
    // Made where the form is, with its caption, and hidden: a form is shown only by the core's
    // SetVisible, which also places the focus.
    const std::wstring caption = Widen(form.Caption());
    CreateNativeWindow({.ExStyle = ExStyle,
                        .ClassName = ClassName,
                        .Style = Style | (form.Enabled() ? 0 : WS_DISABLED),
                        .Bounds = WindowRect(form),
                        .Text = caption.c_str()});
    if (bigIcon) ::SendMessageW(Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    if (smallIcon)
        ::SendMessageW(Window(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
}

FormWindow::~FormWindow() { DestroyNativeWindow(); }

void FormWindow::SetBounds(const TRect& b) {
    FlagScope applying(applyingCoreChange_);
    ::SetWindowPos(Window(), nullptr, b.Left, b.Top, b.Width(), b.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::SetVisible(bool visible) {
    FlagScope applying(applyingCoreChange_);
    if (!visible) {
        RememberFocus();
        ::ShowWindow(Window(), SW_HIDE);
        return;
    }
    // A thread that has not asked for messages for a while counts as hung to the system (and to
    // other programs sending with SMTO_ABORTIFHUNG); starting up may take that long on a slow
    // machine. Asking once here keeps a window that appears from looking hung at once.
    MSG pending{};
    ::PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE);
    ::ShowWindow(Window(), SW_SHOW);
    ::SetForegroundWindow(Window());
    // WM_ACTIVATE normally does this; if the form is already active, it does not come again.
    if (::GetActiveWindow() == Window()) RestoreFocus();
    ::UpdateWindow(Window());
}

void FormWindow::SetEnabled(bool enabled) {
    FlagScope applying(applyingCoreChange_);
    ::EnableWindow(Window(), enabled ? TRUE : FALSE);
}

void FormWindow::SetText(const std::string& utf8) { SetWindowTextUtf8(Window(), utf8); }

std::string FormWindow::GetText() const { return WindowText(Window()); }

void FormWindow::Invalidate() { ::InvalidateRect(Window(), nullptr, TRUE); }

TPoint FormWindow::ClientOrigin() const {
    POINT origin{0, 0};
    ::ClientToScreen(Window(), &origin);
    return {origin.x, origin.y};
}

FrameInsets FormWindow::Frame() const {
    // The frame for the window's actual styles, so that the core can size the client area.
    RECT r{0, 0, 0, 0};
    const auto style = static_cast<DWORD>(::GetWindowLongW(Window(), GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongW(Window(), GWL_EXSTYLE));
    ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return {-r.left, -r.top, r.right, r.bottom};
}

void FormWindow::ReportBounds() {
    if (applyingCoreChange_ || ::IsIconic(Window())) return;
    RECT outer{};
    if (!::GetWindowRect(Window(), &outer)) return;
    Deliver([&] { form_.BoundsChangedBySystem(ToRect(outer)); });
}

void FormWindow::RememberFocus() {
    HWND focus = ::GetFocus();
    if (focus && ::IsChild(Window(), focus)) lastFocus_ = focus;
}

void FormWindow::RestoreFocus() {
    HWND target = lastFocus_;
    if (!target || !::IsWindow(target) || !::IsChild(Window(), target) ||
        !::IsWindowVisible(target) || !::IsWindowEnabled(target))
        target = ::GetNextDlgTabItem(Window(), nullptr, FALSE);
    // GetNextDlgTabItem may answer with a control that has no WS_TABSTOP when none has one.
    if (target && (::GetWindowLongW(target, GWL_STYLE) & WS_TABSTOP) == 0) target = nullptr;
    ::SetFocus(target ? target : Window());
}

// A press or other mode must end when a modal box opens or the window loses the activation.
void FormWindow::CancelModes() {
    Deliver([&] { form_.CancelMode(); });
    HWND capture = ::GetCapture();
    if (capture && (capture == Window() || ::IsChild(Window(), capture))) ::ReleaseCapture();
}

LRESULT FormWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        // The core decides; the window goes away when its peer does.
        Deliver([&] { form_.Close(); });
        return 0;
    case WM_MOVE:
    case WM_SIZE:
        ReportBounds();
        return Default(window, message, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            RememberFocus();
            return 0;
        }
        // Not the default (focus to the frame itself): the focus goes back to the child.
        if (!HIWORD(wParam)) RestoreFocus();
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_CANCELMODE:
        CancelModes();
        return Default(window, message, wParam, lParam);
    case WM_SETTINGCHANGE:
        // The locale may have changed: its thousands separator is read again when next needed.
        Deliver([] { SettingsChanged(); });
        return Default(window, message, wParam, lParam);
    default: return Default(window, message, wParam, lParam);
    }
}

} // namespace brisk::win32
