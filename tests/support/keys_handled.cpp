#include "keys_handled.h"

#include "pump.h"
#include "remote/input.h"

#include <chrono>
#include <cwchar>
#include <iterator>
#include <stdexcept>
#include <string>

namespace support {

namespace {

// Watches this thread's messages as the loop takes them, for the key-up of one key.
class KeyUpWatch {
  public:
    explicit KeyUpWatch(WORD key)
        : hook_(::SetWindowsHookExW(WH_GETMESSAGE, &Seen, nullptr, ::GetCurrentThreadId())) {
        if (!hook_) throw std::runtime_error("SetWindowsHookExW failed");
        awaited_ = key;
        cameUp_ = false;
    }
    ~KeyUpWatch() { ::UnhookWindowsHookEx(hook_); }
    KeyUpWatch(const KeyUpWatch&) = delete;
    KeyUpWatch& operator=(const KeyUpWatch&) = delete;
    bool CameUp() const { return cameUp_; }

  private:
    static LRESULT CALLBACK Seen(int code, WPARAM removal, LPARAM data) {
        const auto* message = reinterpret_cast<const MSG*>(data);
        if (code == HC_ACTION && removal == PM_REMOVE && message->message == WM_KEYUP &&
            message->wParam == awaited_)
            cameUp_ = true;
        return ::CallNextHookEx(nullptr, code, removal, data);
    }
    static inline WORD awaited_ = 0;
    static inline bool cameUp_ = false;
    HHOOK hook_;
};

std::string ForegroundTitle() {
    wchar_t title[64]{};
    ::GetWindowTextW(::GetForegroundWindow(), title, static_cast<int>(std::size(title)));
    return std::string(title, title + std::wcslen(title));
}

} // namespace

void PressKeyHandled(WORD key, const std::vector<WORD>& modifiers) {
    // Keys go to the foreground window's focus: the thread's own window with the focus must be in
    // front first (a window that appeared a moment ago may not be yet, as the system sees it).
    const HWND focusRoot = ::GetAncestor(::GetFocus(), GA_ROOT);
    if (!focusRoot) throw std::runtime_error("no window of this thread has the keyboard focus");
    if (!PumpUntil([&] { return ::GetForegroundWindow() == focusRoot; }, std::chrono::seconds(10)))
        throw std::runtime_error("the window with the focus never came to the foreground");
    const KeyUpWatch watch(modifiers.empty() ? key : modifiers.front());
    remote::Key(key, modifiers);
    if (!PumpUntil([&] { return watch.CameUp(); }, std::chrono::seconds(10)))
        throw std::runtime_error("the keys sent never reached this thread's windows (key " +
                                 std::to_string(key) + "; the window in the foreground: \"" +
                                 ForegroundTitle() + "\")");
    // What the keys brought about (a character posted by the loop's translation among them).
    PumpPending();
}

} // namespace support
