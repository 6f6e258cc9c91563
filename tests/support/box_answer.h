// Answers the next message box of this thread with OK from inside the box's own loop (a thread
// timer that the loop dispatches), after running `whileOpen` there: what a test of real windows
// does while a box of the program's is open.
#pragma once

#include <windows.h>
// After windows.h:
#include <functional>
#include <iterator>
#include <string>
#include <utility>

class BoxAnswer {
  public:
    explicit BoxAnswer(std::function<void()> whileOpen = {}) : whileOpen_(std::move(whileOpen)) {
        current_ = this;
        timer_ = ::SetTimer(nullptr, 0, 50, &Tick);
    }
    ~BoxAnswer() {
        ::KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    BoxAnswer(const BoxAnswer&) = delete;
    BoxAnswer& operator=(const BoxAnswer&) = delete;
    bool answered = false;

  private:
    static BOOL CALLBACK FindBox(HWND window, LPARAM found) {
        wchar_t name[16]{};
        ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
        if (std::wstring(name) != L"#32770" || !::IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        HWND box = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&box));
        if (!box || !current_ || current_->answered) return;
        current_->answered = true;
        if (current_->whileOpen_) current_->whileOpen_();
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    static inline BoxAnswer* current_ = nullptr;
    std::function<void()> whileOpen_;
    UINT_PTR timer_ = 0;
};
