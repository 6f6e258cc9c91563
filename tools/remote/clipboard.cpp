// The clipboard filled with a text, as another program fills it before a paste.
#include "remote/clipboard.h"

#include "remote/deadline.h"
#include "remote/error.h"

#include <cstring>
#include <windows.h>

namespace remote {
namespace {

// A window of this process to own the clipboard while it is filled: opened with no owner, the
// clipboard may refuse the data.
class OwnerWindow {
  public:
    OwnerWindow()
        : window_(::CreateWindowExW(0, L"Static", L"clipboard owner", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                    nullptr, ::GetModuleHandleW(nullptr), nullptr)) {
        if (!window_) ThrowLastError("CreateWindowExW");
    }
    ~OwnerWindow() { ::DestroyWindow(window_); }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    HWND Get() const { return window_; }

  private:
    HWND window_;
};

// The clipboard held open; another program (the system's clipboard manager among them) may hold
// it for a moment, so opening is tried for a while.
class OpenClipboardScope {
  public:
    explicit OpenClipboardScope(HWND owner) {
        if (!WaitUntil([owner] { return ::OpenClipboard(owner) != FALSE; },
                       std::chrono::milliseconds(5000), std::chrono::milliseconds(10)))
            ThrowLastError("OpenClipboard");
    }
    ~OpenClipboardScope() { ::CloseClipboard(); }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
};

// Movable global memory for the clipboard; freed here unless the clipboard took it.
class GlobalText {
  public:
    explicit GlobalText(std::wstring_view text)
        : memory_(::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        if (!memory_) ThrowLastError("GlobalAlloc");
        auto* bytes = static_cast<wchar_t*>(::GlobalLock(memory_));
        std::memcpy(bytes, text.data(), text.size() * sizeof(wchar_t));
        bytes[text.size()] = L'\0';
        ::GlobalUnlock(memory_);
    }
    ~GlobalText() {
        if (memory_) ::GlobalFree(memory_);
    }
    GlobalText(const GlobalText&) = delete;
    GlobalText& operator=(const GlobalText&) = delete;
    HGLOBAL Get() const { return memory_; }
    void HandedOver() { memory_ = nullptr; }

  private:
    HGLOBAL memory_;
};

} // namespace

void SetClipboardText(std::wstring_view text) {
    GlobalText data(text);
    const OwnerWindow owner;
    const OpenClipboardScope open(owner.Get());
    if (!::EmptyClipboard()) ThrowLastError("EmptyClipboard");
    if (!::SetClipboardData(CF_UNICODETEXT, data.Get())) ThrowLastError("SetClipboardData");
    data.HandedOver();
}

} // namespace remote
