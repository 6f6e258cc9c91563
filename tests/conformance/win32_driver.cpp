// The Win32 back end under the conformance suite: the real windows of the control's peers, read
// with the system's calls and changed from outside with the system's calls, in the process itself.
#include "box_answer.h"
#include "brisk/control.h"
#include "brisk/form.h"
#include "brisk/utf16_narrow.h"
#include "keys_handled.h"
#include "native_window.h"
#include "pump.h"
#include "window_system_under_test.h"

#include <windows.h>
// After windows.h:
#include <algorithm>
#include <chrono>
#include <commctrl.h>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace conformance {

namespace {

// UTF-8 to UTF-16 that keeps a lone surrogate given in its three-byte form, as another program's
// text may hold one.
std::wstring WidenKeepingSurrogates(const std::string& text) {
    std::wstring wide;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        // The lead byte keeps its low bits: 5, 4 or 3 for lengths 2, 3 and 4. ED A0 80 gives 0xD,
        // then 0x360, then 0xD800, the lone surrogate itself.
        char32_t code = length == 1 ? byte : byte & (0x3Fu >> (length - 1));
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        // Codes past 16 bits become a surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00.
        if (code >= 0x10000) {
            wide += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(code);
        }
        i += length;
    }
    return wide;
}

// Counts the state changes the process's windows announce to assistive technology.
std::map<HWND, int> stateChanges;
// Runs only while this thread handles messages, so the counts lag until PumpMessages.
void CALLBACK CountStateChange(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD, DWORD) {
    ++stateChanges[window];
}

// One left-button event of real input at a point of the screen.
void SendLeftButton(brisk::TPoint screen, DWORD button) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = button | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input.mi.dx = MulDiv(screen.X, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.Y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    if (::SendInput(1, &input, sizeof input) != 1) throw std::runtime_error("SendInput failed");
    // The system queued the input for the window under the point, or for none of the program's.
    support::PumpPending();
}

// Keeps a form's window within track sizes of the test's, as the system does with what the
// window answers to WM_GETMINMAXINFO.
struct TrackSizes {
    brisk::TSize minimum;
    brisk::TSize maximum;
};
std::map<HWND, TrackSizes> trackSizes;
LRESULT CALLBACK AnswerTrackSizes(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR) {
    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_GETMINMAXINFO) {
        const TrackSizes& sizes = trackSizes.at(window);
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = {sizes.minimum.cx, sizes.minimum.cy};
        info->ptMaxTrackSize = {sizes.maximum.cx, sizes.maximum.cy};
    }
    return result;
}

// The pointer's messages this thread's windows took from the queue, as the hook below sees them.
struct PointerMessage {
    HWND window;
    UINT message;
};
std::vector<PointerMessage> pointerMessages;
LRESULT CALLBACK NotePointerMessage(int code, WPARAM wParam, LPARAM lParam) {
    const auto& message = *reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE &&
        (message.message == WM_MOUSEMOVE || message.message == WM_MOUSELEAVE))
        pointerMessages.push_back({message.hwnd, message.message});
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Runs the thread's messages until the system has given `window` a message `expected` (from now
// on), or throws after a time no loaded machine needs.
void PumpUntilWindowGets(HWND window, UINT expected, const char* what) {
    pointerMessages.clear();
    const bool came = support::PumpUntil(
        [&] {
            return std::any_of(pointerMessages.begin(), pointerMessages.end(), [&](const auto& m) {
                return m.window == window && m.message == expected;
            });
        },
        std::chrono::seconds(30));
    if (!came) throw std::runtime_error(std::string("no ") + what);
}

class Win32UnderTest final : public WindowSystemUnderTest {
  public:
    Win32UnderTest()
        : hook_(::SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE, nullptr,
                                  CountStateChange, ::GetCurrentProcessId(), ::GetCurrentThreadId(),
                                  WINEVENT_OUTOFCONTEXT)) {
        if (!hook_) throw std::runtime_error("SetWinEventHook failed");
        pointerHook_ =
            ::SetWindowsHookExW(WH_GETMESSAGE, NotePointerMessage, nullptr, ::GetCurrentThreadId());
        if (!pointerHook_) {
            ::UnhookWinEvent(hook_);
            throw std::runtime_error("SetWindowsHookExW failed");
        }
    }
    ~Win32UnderTest() override {
        ::UnhookWindowsHookEx(pointerHook_);
        ::UnhookWinEvent(hook_);
        stateChanges.clear();
        trackSizes.clear();
        if (::GetCapture()) ::ReleaseCapture();
    }

    brisk::TRect WindowBounds(const brisk::TControl& c) override {
        HWND window = Of(c);
        RECT r{};
        ::GetWindowRect(window, &r);
        if (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
            ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
        return {r.left, r.top, r.right, r.bottom};
    }
    bool WindowVisible(const brisk::TControl& c) override {
        return (::GetWindowLongW(Of(c), GWL_STYLE) & WS_VISIBLE) != 0;
    }
    bool WindowEnabled(const brisk::TControl& c) override { return ::IsWindowEnabled(Of(c)); }
    std::string WindowText(const brisk::TControl& c) override {
        wchar_t text[256]{};
        const auto length =
            ::SendMessageW(Of(c), WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
        return brisk::Narrow({text, static_cast<std::size_t>(length)});
    }
    bool HoldsMouse(const brisk::TControl& c) override { return ::GetCapture() == Of(c); }
    bool Minimised(const brisk::TForm& f) override { return ::IsIconic(Of(f)); }
    bool Maximised(const brisk::TForm& f) override { return ::IsZoomed(Of(f)); }
    int StateAnnouncements(const brisk::TControl& c) override {
        support::PumpPending();
        return stateChanges[Of(c)];
    }

    void Move(brisk::TControl& c, const brisk::TRect& b) override { Place(c, b, 0); }
    void MoveAndShow(brisk::TControl& c, const brisk::TRect& b) override {
        Place(c, b, SWP_SHOWWINDOW);
    }
    void Show(brisk::TControl& c, bool visible) override {
        ::ShowWindow(Of(c), visible ? SW_SHOWNA : SW_HIDE);
    }
    void Enable(brisk::TControl& c, bool enabled) override { ::EnableWindow(Of(c), enabled); }
    void SetText(brisk::TControl& c, const std::string& text) override {
        const std::wstring wide = WidenKeepingSurrogates(text);
        ::SendMessageW(Of(c), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    void Minimise(brisk::TForm& f) override { ::ShowWindow(Of(f), SW_MINIMIZE); }
    void Maximise(brisk::TForm& f) override { ::ShowWindow(Of(f), SW_MAXIMIZE); }
    void Restore(brisk::TForm& f) override { ::ShowWindow(Of(f), SW_RESTORE); }
    // The other window stays, and keeps the activation, until the form is activated again.
    void ActivateAnother(brisk::TForm&) override {
        if (!other_) {
            other_ = std::make_unique<brisk::TForm>(nullptr);
            other_->SetBounds(420, 120, 160, 120);
            other_->Show();
        }
        ::SetActiveWindow(Of(*other_));
    }
    void Press(brisk::TUpDown& u, brisk::TUDBtnType button) override {
        ::SendMessageW(Of(u), WM_LBUTTONDOWN, MK_LBUTTON, PointOf(u, button));
    }
    void Release(brisk::TUpDown& u, brisk::TUDBtnType button) override {
        ::SendMessageW(Of(u), WM_LBUTTONUP, 0, PointOf(u, button));
    }
    // Real input, where the core has the arrow on the screen.
    void ClickOnScreen(brisk::TUpDown& u, brisk::TUDBtnType button) override {
        const brisk::TRect r = u.ButtonRect(button);
        const brisk::TPoint at = u.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        SendLeftButton(at, MOUSEEVENTF_LEFTDOWN);
        SendLeftButton(at, MOUSEEVENTF_LEFTUP);
    }
    // Every window lies within ±32,767, well inside the core's own limit.
    bool WidenCoordinateLimit(int) override { return false; }
    void SetTrackSizes(brisk::TForm& f, brisk::TSize minimum, brisk::TSize maximum) override {
        trackSizes[Of(f)] = {minimum, maximum};
        if (!::SetWindowSubclass(Of(f), &AnswerTrackSizes, 1, 0))
            throw std::runtime_error("SetWindowSubclass failed");
    }
    void WhileNextBoxOpen(std::function<void()> whileOpen) override {
        boxAnswer_.reset(); // one answer at a time
        boxAnswer_ = std::make_unique<BoxAnswer>(std::move(whileOpen));
    }
    // The desktop's own window of this thread cannot take it; a window of the test's can.
    void TakeMouseAway() override {
        HWND holder = ::GetCapture();
        if (holder) ::SetCapture(::GetAncestor(holder, GA_ROOT));
        ::ReleaseCapture();
    }
    // The real pointer, moved as a person's mouse moves it: the system's own WM_MOUSEMOVE reaches
    // the window, and its WM_MOUSELEAVE once the pointer is off it.
    void MovePointerOver(brisk::TUpDown& u, brisk::TUDBtnType button) override {
        HWND window = Of(u);
        const brisk::TRect r = u.ButtonRect(button);
        POINT target{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        ::ClientToScreen(window, &target);
        POINT at{};
        // A pointer that is there already makes no move: one that came there before this window
        // heard of it is taken off first.
        if (::GetCursorPos(&at) && at.x == target.x && at.y == target.y) {
            if (pointerOver_ == window) return;
            ::SetCursorPos(OffEveryWindow.x, OffEveryWindow.y);
            support::PumpPending();
        }
        if (!::SetCursorPos(target.x, target.y)) throw std::runtime_error("SetCursorPos failed");
        PumpUntilWindowGets(window, WM_MOUSEMOVE, "move reached the spin control");
        pointerOver_ = window;
    }
    void MovePointerAway() override {
        if (!::SetCursorPos(OffEveryWindow.x, OffEveryWindow.y))
            throw std::runtime_error("SetCursorPos failed");
        if (HWND left = std::exchange(pointerOver_, nullptr))
            PumpUntilWindowGets(left, WM_MOUSELEAVE, "leave reached the spin control");
        else
            support::PumpPending();
    }

    bool HasFocus(const brisk::TControl& c) override { return ::GetFocus() == Of(c); }
    std::string SelectedText(const brisk::TControl& field) override {
        DWORD start = 0;
        DWORD end = 0;
        ::SendMessageW(Of(field), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
        wchar_t text[256]{};
        const auto length =
            ::SendMessageW(Of(field), WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
        end = std::min(end, static_cast<DWORD>(length));
        start = std::min(start, end);
        return brisk::Narrow({text + start, end - start});
    }
    // Real keys, through the system's queue to the window that has the focus.
    void PressTab(bool shift) override {
        support::PressKeyHandled(VK_TAB, shift ? std::vector<WORD>{VK_SHIFT} : std::vector<WORD>{});
    }
    void Activate(brisk::TForm& f) override {
        ::SetActiveWindow(Of(f));
        support::PumpPending();
    }

  private:
    static HWND Of(const brisk::TControl& c) {
        if (!c.Peer()) throw std::logic_error(c.Name() + " has no window");
        return brisk::win32::HandleOf(*c.Peer());
    }
    // Mouse messages carry client coordinates; the middle of the button is used, so a rectangle
    // from 0,0 to 17,12 gives 8,6.
    static LPARAM PointOf(const brisk::TUpDown& u, brisk::TUDBtnType button) {
        const brisk::TRect r = u.ButtonRect(button);
        return MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // With flags 0 the window's visibility stays as it is; the null insert-after handle is ignored
    // because of SWP_NOZORDER.
    static void Place(brisk::TControl& c, const brisk::TRect& b, UINT flags) {
        ::SetWindowPos(Of(c), nullptr, b.Left, b.Top, b.Width(), b.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | flags);
    }

    // Above and left of every form the suite shows.
    static constexpr POINT OffEveryWindow{5, 5};

    HWINEVENTHOOK hook_;
    std::unique_ptr<BoxAnswer> boxAnswer_;
    HHOOK pointerHook_ = nullptr;
    // The window the pointer was last moved over, which hears of its leave.
    HWND pointerOver_ = nullptr;
    std::unique_ptr<brisk::TForm> other_;
};

} // namespace

std::unique_ptr<WindowSystemUnderTest> MakeWindowSystemUnderTest() {
    return std::make_unique<Win32UnderTest>();
}

} // namespace conformance
