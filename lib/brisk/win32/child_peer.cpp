#include "child_peer.h"

#include "brisk/control.h"
#include "system_error.h"
#include "utf16.h"

namespace brisk::win32 {

void ChildPeer::SetBounds(const TRect& b) {
    // No copying of the old pixels: a control that changed its text and its size at once (a
    // label fitting itself to a new caption) would keep stale parts of the old text.
    ApplyCoreChange([&] {
        ::SetWindowPos(Handle(), nullptr, b.Left, b.Top, b.Width(), b.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    });
}

void ChildPeer::SetVisible(bool visible) {
    // SW_SHOWNA: a control that appears must not take the activation or the focus.
    ApplyCoreChange([&] { ::ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE); });
}

void ChildPeer::SetEnabled(bool enabled) {
    ApplyCoreChange([&] { ::EnableWindow(Handle(), enabled ? TRUE : FALSE); });
}

void ChildPeer::SetText(const std::string& utf8) {
    ApplyCoreChange([&] { SetWindowTextUtf8(Handle(), utf8); });
}

void ChildPeer::Invalidate() {
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void ChildPeer::WindowPosChanged(HWND window, const WINDOWPOS& position) {
    if (applyingCoreChange_) return;
    if ((position.flags & SWP_NOMOVE) == 0 || (position.flags & SWP_NOSIZE) == 0) {
        // The window's place in its parent's client area, as it now is.
        RECT r{};
        ::GetWindowRect(window, &r);
        ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
        control_.BoundsChangedBySystem({r.left, r.top, r.right, r.bottom});
    }
    if (position.flags & SWP_SHOWWINDOW) control_.VisibleChangedBySystem(true);
    if (position.flags & SWP_HIDEWINDOW) control_.VisibleChangedBySystem(false);
}

void ChildPeer::EnableChanged(bool enabled) {
    if (!applyingCoreChange_) control_.EnabledChangedBySystem(enabled);
}

void ChildPeer::TextChanged(const std::string& utf8) {
    if (!applyingCoreChange_) control_.TextChangedBySystem(utf8);
}

UniqueWindow CreateSystemChild(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                               HFONT font, const TControl& control, const std::string& text) {
    const TRect b = control.BoundsRect();
    HWND window = ::CreateWindowExW(
        exStyle, className, Widen(text).c_str(), WS_CHILD | style | StateStyles(control), b.Left,
        b.Top, b.Width(), b.Height(), parent, nullptr, ModuleInstance(), nullptr);
    if (!window) ThrowLastError("CreateWindowExW");
    UniqueWindow owner(window);
    ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return owner;
}

} // namespace brisk::win32
