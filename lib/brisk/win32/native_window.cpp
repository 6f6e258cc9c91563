// Our window classes registered, and their messages handed to the C++ object of each window.
#include "native_window.h"

#include "brisk/control.h"
#include "system_error.h"
#include "utf16.h"

#include <algorithm>

namespace brisk::win32 {

HINSTANCE ModuleInstance() {
    return ::GetModuleHandleW(nullptr);
}

// ControlPeer itself offers no handle, so the cast looks across to the NativeHandle side of the
// same object. A peer without that side gives nullptr, which callers must allow for.
HWND HandleOf(const ControlPeer& peer) {
    auto* native = dynamic_cast<const NativeHandle*>(&peer);
    return native ? native->Handle() : nullptr;
}

DWORD StateStyles(const TControl& control) {
    return (control.Visible() ? WS_VISIBLE : 0) | (control.Enabled() ? 0 : WS_DISABLED);
}

RECT WindowRect(const TControl& control) {
    const TRect b = control.BoundsRect();
    return {b.Left, b.Top, b.Right, b.Bottom};
}

WindowClass::WindowClass(const wchar_t* name, UINT style, HBRUSH background) : name_(name) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = &NativeWindow::Procedure;
    wc.hInstance = ModuleInstance();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    // Throwing here leaves the object unconstructed, so the destructor does not run and no
    // unregistration is tried for a class that was never registered.
    if (!::RegisterClassExW(&wc)) ThrowLastError("RegisterClassExW");
}

WindowClass::~WindowClass() {
    ::UnregisterClassW(name_, ModuleInstance());
}

NativeWindow::~NativeWindow() {
    DestroyNativeWindow();
}

void NativeWindow::CreateNativeWindow(const CreateParams& p) {
    // CW_USEDEFAULT in right or bottom is a marker, not a coordinate, and must reach the system
    // unchanged: with the default Bounds, subtracting would give a width of 0. Real edges 10 and
    // 110 give 100.
    const int width =
        p.Bounds.right == CW_USEDEFAULT ? CW_USEDEFAULT : p.Bounds.right - p.Bounds.left;
    const int height =
        p.Bounds.bottom == CW_USEDEFAULT ? CW_USEDEFAULT : p.Bounds.bottom - p.Bounds.top;
    // The last argument is what Procedure stores at WM_NCCREATE. Messages sent during this call
    // therefore already reach HandleMessage, while window_ is still empty and Window() returns
    // null.
    HWND window =
        ::CreateWindowExW(p.ExStyle, p.ClassName, p.Text, p.Style, p.Bounds.left, p.Bounds.top,
                          width, height, p.Parent, nullptr, ModuleInstance(), this);
    if (!window) ThrowLastError("CreateWindowExW");
    window_.Reset(window);
}

// Clearing the user data first makes Procedure find no object for the messages that destruction
// sends, so they get default handling. A repeated call returns at once.
void NativeWindow::DestroyNativeWindow() noexcept {
    if (!window_) return;
    ::SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
    window_.Reset();
}

// Where the system's messages reach our windows' objects.
LRESULT CALLBACK NativeWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Null for messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, and after
    // DestroyNativeWindow has cleared the pointer.
    auto* self = reinterpret_cast<NativeWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // The object still handles this message through self, read above; only later ones find no
    // pointer.
    if (message == WM_NCDESTROY) ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (!self) return ::DefWindowProcW(window, message, wParam, lParam);
    MessageInHand inHand;
    return Deliver([&] { return self->HandleMessage(window, message, wParam, lParam); },
                   [&] {
                       return inHand.AnswerOr(
                           [&] { return ::DefWindowProcW(window, message, wParam, lParam); });
                   });
}

std::string WindowText(HWND window) {
    // One WM_GETTEXT into a buffer on the stack covers short texts (a number in a field); only a
    // text that fills it is measured and read again.
    wchar_t shortText[64];
    const int size = static_cast<int>(std::size(shortText));
    const int copied = ::GetWindowTextW(window, shortText, size);
    // A count of 63 may be a text that fits exactly or one cut short, so both are read again; 62
    // or fewer is surely whole.
    if (copied < size - 1)
        return Narrow(std::wstring_view(shortText, static_cast<std::size_t>(std::max(copied, 0))));
    return Narrow(WindowTextUtf16(window));
}

std::wstring WindowTextUtf16(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    if (length <= 0) return {};
    // The extra element holds the terminator that GetWindowTextW writes. The reported length can
    // exceed the real one, so the text is then cut to the count copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copiedAll = ::GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copiedAll, 0)));
    return text;
}

void SetWindowTextUtf8(HWND window, const std::string& utf8) {
    ::SetWindowTextW(window, Widen(utf8).c_str());
}

} // namespace brisk::win32
