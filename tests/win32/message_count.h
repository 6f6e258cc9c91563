// Counts the messages that reach a window, by message, for as long as it lives: a subclass of the
// window with an id of the caller's, so that two counts on one window stay apart.
#pragma once

#include <windows.h>
// After windows.h:
#include <commctrl.h>
#include <map>

class MessageCount {
  public:
    explicit MessageCount(HWND window, UINT_PTR id = 77) : window_(window), id_(id) {
        ::SetWindowSubclass(window_, &Count, id_, reinterpret_cast<DWORD_PTR>(this));
    }
    ~MessageCount() { ::RemoveWindowSubclass(window_, &Count, id_); }
    MessageCount(const MessageCount&) = delete;
    MessageCount& operator=(const MessageCount&) = delete;
    int Of(UINT message) const {
        auto it = counts_.find(message);
        return it == counts_.end() ? 0 : it->second;
    }

  private:
    static LRESULT CALLBACK Count(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data) {
        ++reinterpret_cast<MessageCount*>(data)->counts_[message];
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
    HWND window_;
    UINT_PTR id_;
    std::map<UINT, int> counts_;
};
