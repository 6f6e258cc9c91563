#include "window_peer.h"

#include "brisk/control.h"

namespace brisk::win32 {

void WindowPeer::SetEnabled(bool enabled) {
    ApplyCoreChange([&] { ::EnableWindow(Handle(), enabled ? TRUE : FALSE); });
}

void WindowPeer::SetText(const std::string& utf8) {
    ApplyCoreChange([&] { SetWindowTextUtf8(Handle(), utf8); });
}

void WindowPeer::AfterDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT result) {
    if (applyingCoreChange_) return;
    switch (message) {
    case WM_WINDOWPOSCHANGED:
        WindowPosChanged(window, *reinterpret_cast<const WINDOWPOS*>(lParam));
        break;
    case WM_ENABLE:
        control_.EnabledChangedBySystem(wParam != FALSE);
        break;
    case WM_SETTEXT:
        if (result == TRUE && textNews_ == TextNews::SetText) TextChanged(WindowText(window));
        break;
    default:
        break;
    }
}

void WindowPeer::TextChanged(const std::string& utf8) {
    if (!applyingCoreChange_) control_.TextChangedBySystem(utf8);
}

void WindowPeer::WindowPosChanged(HWND window, const WINDOWPOS& position) {
    const bool moved = (position.flags & SWP_NOMOVE) == 0 || (position.flags & SWP_NOSIZE) == 0;
    RECT r{};
    // A minimized window keeps the place it had: that is where it comes back to.
    if (moved && !::IsIconic(window) && ::GetWindowRect(window, &r)) {
        // A child's place is in its parent's client area, a top-level window's on the screen.
        if (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
            ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
        control_.BoundsChangedBySystem({r.left, r.top, r.right, r.bottom});
    }
    if (position.flags & SWP_SHOWWINDOW) control_.VisibleChangedBySystem(true);
    if (position.flags & SWP_HIDEWINDOW) control_.VisibleChangedBySystem(false);
}

} // namespace brisk::win32
