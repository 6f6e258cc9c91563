// A child control's window placed, shown and repainted as the core says, and a system class's
// window made.
#include "child_peer.h"

#include "brisk/control.h"
#include "system_error.h"
#include "utf16.h"

namespace brisk::win32 {

void ChildPeer::SetBounds(const TRect& b) {
    // No copying of the old pixels: a control that changed its text and its size at once (a
    // label fitting itself to a new caption) would keep stale parts of the old text. A place
    // beyond the system's limit, asked for again, leaves the window as it was: the control takes
    // what its window has all the same.
    HWND window = Handle();
    ChangeBoundsReportingOnce(window, [&] {
        ::SetWindowPos(window, nullptr, b.Left, b.Top, b.Width(), b.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    });
}

void ChildPeer::SetVisible(bool visible) {
    // SW_SHOWNA: a control that appears must not take the activation or the focus.
    ::ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE);
}

void ChildPeer::Invalidate() {
    ::InvalidateRect(Handle(), nullptr, FALSE);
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
